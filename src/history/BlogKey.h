#pragma once
// One name per blog, whatever way its address was typed: the history, the image copies and the lock
// that keeps two runs off one blog all go by it, so that "http://LocalHost:80/blog/" and
// "https://127.0.0.1/blog" are the same blog and the second run neither posts again nor runs beside
// the first.

#include <string>
#include <string_view>

namespace history {

// The host lower-cased (localhost, 127.0.0.1 and [::1] all as "localhost"), the port unless it is
// 80 or 443, and the path without its trailing slashes; the scheme, any user name and password and
// a fragment are left out. An address that cannot be read as one keeps its text without trailing
// slashes. Program text in and out; a key given again comes back unchanged.
std::string BlogKey(std::string_view siteAddress);

}  // namespace history
