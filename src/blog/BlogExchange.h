#pragma once
// One request to the blog's admin pages and what its answer says, for the login, the write page and
// the save of both emlog generations. Redirects are not followed: where the blog sends us is part
// of its answer (its success, or its sign-in page).

#include <string>
#include <string_view>

#include "blog/BlogSession.h"
#include "http/FetchMessages.h"

namespace blog {

struct BlogRequest {
    std::string path{};  // below the site address, e.g. "admin/write_log.php"
    bool post = false;
    std::string postText{};   // program text, sent as UTF-8
    std::string postBytes{};  // sent as they are; wins over postText when not empty
    std::string extraHeaders{};
    // The login sends no cookie and keeps exactly what it sets; every other request sends the
    // session's cookies and merges what the answer sets into them.
    bool sendCookies = true;
    // Only where the page asked for may move without the move meaning anything (the 5.x/6.x write page).
    bool followRedirects = false;
};

struct BlogAnswer {
    int status = 0;                                         // 0 when no answer came
    http::FetchFailure failure = http::FetchFailure::None;  // why, when no whole answer came
    std::string body{};                                     // the body bytes as they came (UTF-8)
    std::string page{};                                     // the body as program text
    std::string location{};                                 // the Location of a redirect, as sent
    std::string cookies{};                                  // the cookies the answer set
};

// The site address of the session, "/", the path: the join the blog's addresses have always used.
BlogAnswer AskBlog(BlogSession& session, const BlogRequest& request);

// True when the cookies hold emlog's auth cookie (EM_AUTHCOOKIE_<suffix>) with a value: the blog
// let us in. Both generations set it, and only at a good login.
bool SetsAuthCookie(std::string_view cookies);

}  // namespace blog
