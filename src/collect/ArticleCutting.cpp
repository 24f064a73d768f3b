#include "collect/ArticleCutting.h"

#include "text/HtmlToText.h"
#include "text/TextBetween.h"

namespace collect {

std::string ReplaceEveryOccurrence(std::string_view text, std::string_view old,
                                   std::string_view replacement) {
    // An empty search text would never move the walk forward.
    if (old.empty()) return std::string(text);
    text = text.substr(0, text.find('\0'));
    std::string result;
    result.reserve(text.size());
    long from = 1;  // 1-based, always the start of a character
    // Each search starts on the rest of the text, so the walk stays linear however often Old occurs.
    for (long at; (at = text::FindText(text.substr(static_cast<size_t>(from - 1)), old)) > 0;) {
        // The position found counts from the rest of the text, so it is shifted back to the whole.
        // Replacing "ab" by "-" in "xabyab": the first hit is 2 and from becomes 4; the next is 2
        // in "yab", shifted to 5, and the result is "x-y-".
        at += from - 1;
        result.append(text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(at - from)));
        result.append(replacement);
        from = at + static_cast<long>(old.size());
    }
    if (static_cast<size_t>(from - 1) < text.size())
        result.append(text.substr(static_cast<size_t>(from - 1)));
    return result;
}

std::string CompleteImageAddress(const rules::Rule& rule, std::string page) {
    if (!rule.completeAddresses) return page;
    const std::string old = text::TextBetween(page, rule.replacedImageLeft, rule.replacedImageRight);
    const std::string relative = text::TextBetween(page, rule.relativeImageLeft, rule.relativeImageRight);
    if (old.empty()) return page;
    return ReplaceEveryOccurrence(page, old, rule.addressPrefix + relative);
}

CutArticleText CutArticle(const rules::Rule& rule, std::string_view workingText) {
    CutArticleText article;
    article.title = text::HtmlToText(text::TextBetween(workingText, rule.titleLeft, rule.titleRight));
    article.content = text::TextBetween(workingText, rule.contentLeft, rule.contentRight);
    return article;
}

}  // namespace collect
