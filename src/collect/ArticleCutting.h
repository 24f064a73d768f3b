#pragma once
// What the batch publisher makes of one fetched article page: one relative image address made
// absolute, then the title and the content cut out with the rule's markers. Every marker box is read
// through the control model when it is needed, so a change the user makes applies from the next
// article on.

#include <string>
#include <string_view>

#include "form/ControlModel.h"

namespace collect {

struct CutArticleText {
    std::string title;    // plain text
    std::string content;  // HTML as the page has it
};

// Every occurrence of `old` replaced by `replacement`, left to right, case-sensitive, with no search
// through inserted text; an occurrence starts at a character, never on the second byte of one. An
// empty `old` leaves the text as it is.
std::string ReplaceEveryOccurrence(std::string_view text, std::string_view old, std::string_view replacement);

// With 选择框2 on: the text between 编辑框23 and 编辑框24 replaced everywhere by the prefix of
// 编辑框14 followed by the text between 编辑框21 and 编辑框22. With it off, the page unchanged.
std::string CompleteImageAddress(form::ControlModel& model, std::string page);

// The title between 编辑框1 and 编辑框2 as plain text, and the content between 编辑框3 and 编辑框4.
CutArticleText CutArticle(form::ControlModel& model, std::string_view workingText);

}  // namespace collect
