#pragma once
// Cookie text: pairs name=value separated by "; ", without attributes. A pair ending in "=deleted"
// removes the cookie of that name when merged.

#include <string>
#include <string_view>
#include <vector>

namespace http {

// Appends the name=value pair of every "Set-Cookie" line (name compared exactly) and "; " to
// `cookies`, then removes one trailing "; ".
void CollectSetCookies(const std::vector<std::string>& responseLines, std::string& cookies);

// New pairs first, in the order the response set them, then the old pairs whose names the new text
// does not set; "=deleted" pairs dropped, repeated pairs kept once. The result is also written into
// `oldCookies`.
std::string MergeCookieText(std::string& oldCookies, std::string_view newCookies);

}  // namespace http
