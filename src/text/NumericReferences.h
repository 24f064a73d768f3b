#pragma once
// Keeps numeric character references beyond Unicode away from the HTML parser: gumbo reads their
// value in 32 bits, so "&#4294967361;" came out as "A", and one of twenty digits without its ";" lost
// the text up to the next tag. Browsers read any such reference as U+FFFD.

#include <optional>
#include <string>
#include <string_view>

namespace text::detail {

// `html` with every numeric reference whose value lies beyond U+10FFFF written "&#xFFFD;" (its ";",
// when it had one, included); nullopt when there is none (the common case). Leading zeros do not
// count: "&#0000065;" stays.
std::optional<std::string> ReplaceReferencesBeyondUnicode(std::string_view html);

}  // namespace text::detail
