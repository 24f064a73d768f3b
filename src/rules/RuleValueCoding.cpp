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

namespace {

struct Coding {
    std::string_view from;
    std::string_view to;
};

// "#引号" typed as text, and the four escaped markers.
constexpr std::string_view kEscapedQuoteMarker = "#\"\xD2\xFD\xBA\xC5";
constexpr std::string_view kEscapedLineBreakMarker = ">\"<br><";
constexpr std::string_view kEscapedLoneLineFeedMarker = ">\"<lf><";
constexpr std::string_view kEscapedLoneCarriageReturnMarker = ">\"<cr><";

// CR LF before a lone CR: at one place the coding listed first wins.
constexpr Coding kEncodings[] = {{"\r\n", kLineBreakMarker},
                                 {"\n", kLoneLineFeedMarker},
                                 {"\r", kLoneCarriageReturnMarker},
                                 {"\"", text::kQuoteMarker},
                                 {kLineBreakMarker, kEscapedLineBreakMarker},
                                 {kLoneLineFeedMarker, kEscapedLoneLineFeedMarker},
                                 {kLoneCarriageReturnMarker, kEscapedLoneCarriageReturnMarker},
                                 {text::kQuoteMarker, kEscapedQuoteMarker}};

constexpr Coding kDecodings[] = {{kLineBreakMarker, "\r\n"},
                                 {kLoneLineFeedMarker, "\n"},
                                 {kLoneCarriageReturnMarker, "\r"},
                                 {text::kQuoteMarker, "\""},
                                 {kEscapedLineBreakMarker, kLineBreakMarker},
                                 {kEscapedLoneLineFeedMarker, kLoneLineFeedMarker},
                                 {kEscapedLoneCarriageReturnMarker, kLoneCarriageReturnMarker},
                                 {kEscapedQuoteMarker, text::kQuoteMarker}};

// One pass from the left, by characters: at each place the `from` that starts first is replaced,
// and the scan resumes after it, so no replacement is ever read again.
template <size_t N>
std::string ReplaceEarliest(std::string_view text, const Coding (&codings)[N]) {
    long next[N];  // where each `from` occurs next at or after the scan (1-based), < 1 for never
    std::string out;
    out.reserve(text.size());
    long start = 1;
    for (size_t i = 0; i < N; ++i) next[i] = text::FindText(text, codings[i].from, start);
    while (true) {
        size_t first = N;
        for (size_t i = 0; i < N; ++i)
            if (next[i] >= 1 && (first == N || next[i] < next[first])) first = i;
        if (first == N) break;
        out.append(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(next[first] - start)));
        out.append(codings[first].to);
        start = next[first] + static_cast<long>(codings[first].from.size());
        // Only what was found inside the replaced text is searched again, so the pass stays linear.
        for (size_t i = 0; i < N; ++i)
            if (next[i] >= 1 && next[i] < start) next[i] = text::FindText(text, codings[i].from, start);
    }
    out.append(text.substr(static_cast<size_t>(start - 1)));
    return out;
}

}  // namespace

std::string EncodeRuleValue(std::string_view boxText) {
    return ReplaceEarliest(boxText, kEncodings);
}

std::string DecodeRuleValue(std::string_view storedValue) {
    return ReplaceEarliest(storedValue, kDecodings);
}

}  // namespace rules
