#include "text/TextBetween.h"

#include <algorithm>
#include <cstring>

#include "text/CharacterSize.h"
#include "text/Utf8Scan.h"

namespace text {
namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ULL;

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// `a` starts a character of `text`, with room for `b` after it. Only single-byte characters fold:
// the trail byte of a two-byte character may be an ASCII letter ("\x81\x41" and "\x81\x61" are two
// different characters).
bool SameIgnoringCase(std::string_view text, size_t a, std::string_view b) {
    for (size_t i = 0; i < b.size();) {
        const size_t size = CharacterSize(text, a + i);
        if (size == 1) {
            if (LowerAscii(text[a + i]) != LowerAscii(b[i])) return false;
        } else if (text.substr(a + i, std::min(size, b.size() - i)) != b.substr(i, size)) {
            return false;
        }
        i += size;
    }
    return true;
}

// Moves the character start `pos` forward to the first character start at or after `target`.
// Runs of ASCII are passed eight bytes at a time, since every byte of them starts a character.
size_t CharacterStartFrom(std::string_view text, size_t pos, size_t target) {
    while (pos < target) {
        if (target - pos >= 8) {
            uint64_t block;
            std::memcpy(&block, text.data() + pos, 8);
            if ((block & kHighBits) == 0) {
                pos += 8;
                continue;
            }
        }
        pos += CharacterSize(text, pos);
    }
    return pos;
}

}  // namespace

std::string ReplaceQuoteMarkers(std::string_view programText) {
    std::string result;
    result.reserve(programText.size());
    size_t from = 0;
    for (size_t at; (at = programText.find(kQuoteMarker, from)) != std::string_view::npos;) {
        result.append(programText.substr(from, at - from)).push_back('"');
        from = at + kQuoteMarker.size();
    }
    result.append(programText.substr(from));
    return result;
}

long FindText(std::string_view haystack, std::string_view needle, long start, bool ignoreCase) {
    needle = detail::UpToZero(needle);
    const size_t begin = start < 1 ? 0 : static_cast<size_t>(start - 1);
    // The text ends at its first zero byte. It is looked for only as far as the search gets, so a
    // walk along a long text from hit to hit stays linear.
    if (begin >= haystack.size() || std::memchr(haystack.data(), 0, begin + 1)) return -1;
    if (needle.empty()) return static_cast<long>(begin) + 1;
    if (needle.size() > haystack.size() - begin) return -1;

    const size_t last = haystack.size() - needle.size();
    if (!ignoreCase) {
        // Search the bytes, then keep only a hit that starts a character: a two-byte marker must
        // not be found in the trail byte of one character and the lead byte of the next.
        size_t boundary = begin;
        size_t noZeroBefore = begin;
        for (size_t hit = haystack.find(needle, begin); hit != std::string_view::npos;
             hit = haystack.find(needle, hit + 1)) {
            const size_t end = hit + needle.size();
            if (std::memchr(haystack.data() + noZeroBefore, 0, end - noZeroBefore)) return -1;
            noZeroBefore = end;
            boundary = CharacterStartFrom(haystack, boundary, hit);
            if (boundary == hit) return static_cast<long>(hit) + 1;
        }
        return -1;
    }
    for (size_t pos = begin; pos <= last;) {
        if (haystack[pos] == '\0') return -1;
        if (SameIgnoringCase(haystack, pos, needle)) return static_cast<long>(pos) + 1;
        pos += CharacterSize(haystack, pos);  // a zero byte is never part of a longer character
    }
    return -1;
}

std::string TextBetween(std::string_view text, std::string_view leftMarker, std::string_view rightMarker,
                        long start, bool ignoreCase) {
    text = detail::UpToZero(text);
    const std::string left = ReplaceQuoteMarkers(detail::UpToZero(leftMarker));
    const std::string right = ReplaceQuoteMarkers(detail::UpToZero(rightMarker));
    if (right.empty()) return std::string();
    const long found = FindText(text, left, start, ignoreCase);
    if (found < 0) return std::string();
    const long after = found + static_cast<long>(left.size());
    const long end = FindText(text, right, after, ignoreCase);
    if (end < 0 || end <= after) return std::string();
    return std::string(text.substr(static_cast<size_t>(after - 1), static_cast<size_t>(end - after)));
}

}  // namespace text
