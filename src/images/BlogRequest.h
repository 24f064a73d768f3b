#pragma once
// The two requests the uploads make to the blog's admin pages: with the session's cookies, without
// following a redirect, the cookies of the answer merged back into the session.

#include <string>
#include <string_view>

#include "blog/BlogSession.h"

namespace images {

struct BlogReply {
    int status = 0;          // 0 when no answer came
    std::string body{};      // the body bytes as they came (the blog writes UTF-8)
    std::string location{};  // the Location of a redirect, as sent
};

// `path` is below the site address, e.g. "admin/media.php?action=upload&editor=1".
BlogReply PostToBlog(blog::BlogSession& session, std::string_view path, std::string_view body,
                     std::string_view contentTypeHeader);
BlogReply GetFromBlog(blog::BlogSession& session, std::string_view path);

}  // namespace images
