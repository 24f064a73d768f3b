#pragma once
// quillmere-batch through emlog pro's REST API (--api-key-file): no admin login, the key read from a
// file only its owner may read, checked with the blog before anything is collected.

#include <string>
#include <string_view>

#include "batchrun/BatchConsole.h"
#include "blog/BlogSession.h"

namespace batchrun {

// Puts the key into the session, checks it with the blog and fills 组合框_分类 from the API's
// categories. Empty when the API took the key, else why not (UTF-8): a key file refused as a password
// file is, the API switched off, a wrong key, a blog that did not answer.
std::string OpenProApi(BatchConsole& console, blog::BlogSession& session, const std::string& keyFile,
                       std::string_view siteAddressUtf8);

}  // namespace batchrun
