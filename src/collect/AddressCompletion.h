#pragma once
// "补全相对网址": the address a list row's address is fetched at. A list page often links its articles
// relative to itself ("/news/1.html", "1.html"), and the prefix of 编辑框14 makes them whole; a page
// that links some articles in full ("http://host/1.html") must not get the prefix in front of those.

#include <string>
#include <string_view>

#include "rules/Rule.h"

namespace collect {

// The rule's prefix when it completes addresses; empty when addresses are used as captured.
std::string CompletionPrefix(const rules::Rule& rule);

// The row's address with the prefix in front, when it is relative. An absolute address (a scheme such
// as "http:" or "https:" followed by "//") is used as it is; one that starts with "//" takes the
// prefix's scheme, as a browser would give it the page's. An empty prefix leaves every address as is.
std::string CompletedAddress(std::string_view prefix, std::string_view address);

}  // namespace collect
