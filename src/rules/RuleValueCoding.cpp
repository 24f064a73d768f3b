#include "rules/RuleValueCoding.h"

#include "text/TextBetween.h"

namespace rules {

std::string ReplaceEveryText(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    // FindText walks whole characters; every search resumes right after a match, which ends on a
    // character boundary because `from` consists of whole characters.
    long start = 1;
    while (true) {
        long found = text::FindText(text, from, start);
        if (found < 1) break;
        out.append(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(found - start)));
        out.append(to);
        start = found + static_cast<long>(from.size());
    }
    out.append(text.substr(static_cast<size_t>(start - 1)));
    return out;
}

std::string EncodeRuleValue(std::string_view boxText) {
    std::string oneLine = ReplaceEveryText(boxText, "\r\n", kLineBreakMarker);
    return ReplaceEveryText(oneLine, "\"", text::kQuoteMarker);
}

std::string DecodeRuleValue(std::string_view storedValue) {
    std::string withBreaks = ReplaceEveryText(storedValue, kLineBreakMarker, "\r\n");
    return ReplaceEveryText(withBreaks, text::kQuoteMarker, "\"");
}

}  // namespace rules
