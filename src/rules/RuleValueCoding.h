#pragma once
// How a box text survives a settings file: a value must stay on one line and the settings reader
// would eat an enclosing pair of double quotes, so line breaks and double quotes are written as
// markers. All texts are program text (cp936).

#include <string>
#include <string_view>

namespace rules {

// Stands for CR LF inside a stored value: an HTML line break written between two tags.
inline constexpr std::string_view kLineBreakMarker = "><br><";

// Every CR LF to "><br><", then every double quote to "#引号". A lone CR or LF stays as it is.
std::string EncodeRuleValue(std::string_view boxText);

// The reverse, in the same order: "><br><" to CR LF first, then "#引号" to a double quote.
std::string DecodeRuleValue(std::string_view storedValue);

// Every occurrence of `from` replaced by `to`, scanning character by character so that a match
// never begins on the second byte of a double-byte character. Case matters.
std::string ReplaceEveryText(std::string_view text, std::string_view from, std::string_view to);

}  // namespace rules
