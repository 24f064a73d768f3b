#pragma once
// A fetch's status as the rule tester shows it: in Chinese, not the server's English reason phrase.

#include <string>

#include "collect/FetchStatus.h"

namespace collect {

// 200 → "200（成功）", 404 → "404（未找到）"; a code without a phrase of its own gets its class's
// ("418（请求有误）"), one outside 100 to 599 stands alone. A failure of the request or of the browser
// is said in its own words (the numbered "70x …" messages, the browser's reasons). Program text.
std::string StatusInWords(const FetchStatus& status);

}  // namespace collect
