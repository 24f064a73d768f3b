#pragma once

#include <string>
#include <string_view>

namespace text {

// "#引号" in cp936: stands for a double quote in the user's markers.
inline constexpr std::string_view kQuoteMarker = "#\xD2\xFD\xBA\xC5";

// Every quote marker replaced by a double quote.
std::string ReplaceQuoteMarkers(std::string_view programText);

// Finds `needle` in program text from the 1-based byte position `start`, stepping character by
// character so a match never begins on a trail byte. Returns a 1-based position or -1.
long FindText(std::string_view haystack, std::string_view needle, long start = 1, bool ignoreCase = false);

// The text between the first left marker and the nearest right marker after it; empty when not found.
std::string TextBetween(std::string_view text, std::string_view leftMarker, std::string_view rightMarker,
                        long start = 1, bool ignoreCase = false);

}  // namespace text
