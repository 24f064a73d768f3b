#pragma once
// A fetch's status as the rule tester shows it: in Chinese, not the server's English reason phrase.

#include <string>
#include <string_view>

namespace collect {

// "200 OK" → "200（成功）", "404 Not Found" → "404（未找到）"; a code without a phrase of its own
// gets its class's ("418（请求有误）"). A failure of the request itself (the numbered "70x …" messages,
// already Chinese) and any other text come back as they are. Program text.
std::string StatusInWords(std::string_view statusText);

}  // namespace collect
