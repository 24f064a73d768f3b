#pragma once
// What the batch publisher makes of one fetched article page: one relative image address made
// absolute, then the title and the content cut out with the rule's markers. A run reads the rule's
// boxes once, at its start: a window call per box and article cost more than the article's own work.

#include <string>
#include <string_view>

#include "form/ControlModel.h"

namespace collect {

// The boxes of the rule that cut an article.
struct ArticleRule {
    bool completeAddresses = false;  // 选择框2
    std::string replacedImageLeft;   // 编辑框23, 编辑框24
    std::string replacedImageRight;
    std::string relativeImageLeft;  // 编辑框21, 编辑框22
    std::string relativeImageRight;
    std::string addressPrefix;  // 编辑框14
    std::string titleLeft;      // 编辑框1 to 编辑框4
    std::string titleRight;
    std::string contentLeft;
    std::string contentRight;
};

ArticleRule ReadArticleRule(form::ControlModel& model);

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
std::string CompleteImageAddress(const ArticleRule& rule, std::string page);

// The title between 编辑框1 and 编辑框2 as plain text, and the content between 编辑框3 and 编辑框4.
CutArticleText CutArticle(const ArticleRule& rule, std::string_view workingText);

}  // namespace collect
