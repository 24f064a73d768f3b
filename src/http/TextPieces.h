#pragma once
// Small text rules shared by the header and cookie routines: trimming, splitting at a separator,
// case-insensitive search. All work on cp936 program text.

#include <string>
#include <string_view>
#include <vector>

namespace http {

inline constexpr std::string_view kCrLf = "\r\n";

// Removes ASCII spaces and the full-width space (A1 A1) at both ends; tabs and line breaks stay.
std::string TrimBlanks(std::string_view text);

// The pieces between separators, in order. Empty pieces before the first and between two
// separators are kept; the piece after the last separator only when it is not empty; an empty
// text gives no pieces.
std::vector<std::string> SplitPieces(std::string_view text, std::string_view separator);

// Whether `needle` occurs anywhere in `haystack`, letters compared without regard to case.
bool ContainsNoCase(std::string_view haystack, std::string_view needle);

// `text` with every occurrence of `needle` removed, letters compared without regard to case.
std::string RemoveAllNoCase(std::string_view text, std::string_view needle);

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace http
