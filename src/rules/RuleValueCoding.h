#pragma once
// How a box text survives a settings file: a value must stay on one line and the settings reader
// would eat an enclosing pair of double quotes, so line breaks and double quotes are written as
// markers. All texts are program text (cp936).
//
//   box text         stored value
//   CR LF            ><br><
//   lone LF          ><lf><
//   lone CR          ><cr><
//   "                #引号
//   ><br><           >"<br><     the four markers typed as text: a double quote after their first
//   ><lf><           >"<lf><     character. A value never holds a raw double quote otherwise, so
//   ><cr><           >"<cr><     files written before the escape read exactly as they did, and
//   #引号            #"引号       every box text comes back as it was saved.
//
// The quote sits inside the value, so the reader's enclosing pair never takes it.

#include <string>
#include <string_view>

namespace rules {

// Stands for CR LF inside a stored value: an HTML line break written between two tags.
inline constexpr std::string_view kLineBreakMarker = "><br><";
// A lone LF and a lone CR (a marker pasted from a page served with LF line ends): written raw, either
// would end the line in the file and lose the rest of the box.
inline constexpr std::string_view kLoneLineFeedMarker = "><lf><";
inline constexpr std::string_view kLoneCarriageReturnMarker = "><cr><";

// The table above in one pass from the left: at each place the text that starts first is encoded.
std::string EncodeRuleValue(std::string_view boxText);

// The reverse in one pass from the left: at each place the marker that starts first is decoded, so a
// marker's closing "><" never pairs with the text after it to look like another marker.
std::string DecodeRuleValue(std::string_view storedValue);

// Every occurrence of `from` replaced by `to`, scanning character by character so that a match
// never begins on the second byte of a double-byte character. Case matters.
std::string ReplaceEveryText(std::string_view text, std::string_view from, std::string_view to);

}  // namespace rules
