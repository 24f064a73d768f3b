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
    // Neither byte is ever a cp936 trail byte, and every CR LF is gone: what is left is lone.
    oneLine = ReplaceEveryText(oneLine, "\n", kLoneLineFeedMarker);
    oneLine = ReplaceEveryText(oneLine, "\r", kLoneCarriageReturnMarker);
    return ReplaceEveryText(oneLine, "\"", text::kQuoteMarker);
}

std::string DecodeRuleValue(std::string_view storedValue) {
    struct Coding {
        std::string_view marker;
        std::string_view text;
        long next = 0;  // where the marker occurs next at or after the scan (1-based), < 1 for never
    };
    Coding codings[] = {{kLineBreakMarker, "\r\n"},
                        {kLoneLineFeedMarker, "\n"},
                        {kLoneCarriageReturnMarker, "\r"},
                        {text::kQuoteMarker, "\""}};
    std::string out;
    out.reserve(storedValue.size());
    long start = 1;
    for (Coding& c : codings) c.next = text::FindText(storedValue, c.marker, start);
    while (true) {
        Coding* first = nullptr;
        for (Coding& c : codings)
            if (c.next >= 1 && (!first || c.next < first->next)) first = &c;
        if (!first) break;
        out.append(
            storedValue.substr(static_cast<size_t>(start - 1), static_cast<size_t>(first->next - start)));
        out.append(first->text);
        start = first->next + static_cast<long>(first->marker.size());
        // Only the markers found inside the decoded one are searched again, so the pass stays linear.
        for (Coding& c : codings)
            if (c.next >= 1 && c.next < start) c.next = text::FindText(storedValue, c.marker, start);
    }
    out.append(storedValue.substr(static_cast<size_t>(start - 1)));
    return out;
}

}  // namespace rules
