#pragma once
// What the batch publisher makes of one fetched article page: one relative image address made
// absolute, then the title and the content cut out with the rule's markers.

#include <string>
#include <string_view>

#include "rules/Rule.h"

namespace collect {

struct CutArticleText {
    std::string title;    // plain text
    std::string content;  // HTML as the page has it
};

// Every occurrence of `old` replaced by `replacement`, left to right, case-sensitive, with no search
// through inserted text; an occurrence starts at a character, never on the second byte of one. An
// empty `old` leaves the text as it is.
std::string ReplaceEveryOccurrence(std::string_view text, std::string_view old, std::string_view replacement);

// With completeAddresses: the text between the replaced markers replaced everywhere by the prefix
// followed by the text between the relative markers. Without, the page unchanged.
std::string CompleteImageAddress(const rules::Rule& rule, std::string page);

// The title between the title markers as plain text, and the content between the content markers.
CutArticleText CutArticle(const rules::Rule& rule, std::string_view workingText);

}  // namespace collect
