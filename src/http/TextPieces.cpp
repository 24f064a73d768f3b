#include "http/TextPieces.h"

#include "text/CharacterSize.h"
#include "text/TextBetween.h"

namespace http {
namespace {

constexpr std::string_view kFullWidthSpace = "\xA1\xA1";

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string TrimBlanks(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        if (text[begin] == ' ') {
            ++begin;
        } else if (text.substr(begin, 2) == kFullWidthSpace) {
            begin += 2;
        } else {
            break;
        }
    }
    // From the end, blanks are only recognised on character boundaries: the A1 A1 at the end may be
    // the trail byte of one character followed by a lone byte, so walk the characters from the front.
    std::size_t end = begin;
    for (std::size_t pos = begin; pos < text.size();) {
        const std::size_t width = text::CharacterSize(text, pos);
        bool blank = text[pos] == ' ' || text.substr(pos, width) == kFullWidthSpace;
        pos += width;
        if (!blank) end = pos;
    }
    return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> SplitPieces(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would match at `start` forever, so the text comes back as one piece.
    if (text.empty() || separator.empty()) {
        if (!text.empty()) pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t hit = text.find(separator, start);
        if (hit == std::string_view::npos) {
            // "a,,b," split at "," gives "a", "" and "b"; `start` is then 5, the size, and nothing
            // is added.
            if (start < text.size()) pieces.emplace_back(text.substr(start));
            break;
        }
        pieces.emplace_back(text.substr(start, hit - start));
        start = hit + separator.size();
    }
    return pieces;
}

bool ContainsNoCase(std::string_view haystack, std::string_view needle) {
    return text::FindText(haystack, needle, 1, true) > 0;
}

std::string RemoveAllNoCase(std::string_view text, std::string_view needle) {
    if (needle.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    long from = 1;
    while (static_cast<std::size_t>(from) <= text.size()) {
        long hit = text::FindText(text, needle, from, true);
        if (hit <= 0) break;
        // Removed text is not rescanned: taking "ab" out of "aabb" hits at 2, keeps "a", resumes
        // at 4 and leaves "ab".
        result.append(text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(hit - from)));
        from = hit + static_cast<long>(needle.size());
    }
    // `from` is at most size + 1 here, so substr stays in range.
    result.append(text.substr(static_cast<std::size_t>(from - 1)));
    return result;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the unsigned subtraction would wrap.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    }
    return true;
}

}  // namespace http
