#pragma once
// How program text is walked character by character. A character is one byte (ASCII, 0x80 for the
// euro sign, 0xFF), a lead byte 81-FE with its trail byte 40-FE (not 7F), or a GB18030 four-byte
// sequence [81-FE][30-39][81-FE][30-39]. A lead byte that starts neither counts as one character,
// as the conversions read it.

#include <cstddef>
#include <string_view>

namespace text {

constexpr bool IsLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

constexpr bool IsPairTrail(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// The three bytes after a lead byte, at `rest`, complete a four-byte sequence.
inline bool IsFourByteRest(const unsigned char* rest) {
    return rest[0] >= 0x30 && rest[0] <= 0x39 && IsLeadByte(rest[1]) && rest[2] >= 0x30 && rest[2] <= 0x39;
}

// The byte count of the character that starts at `pos` (below text.size()).
inline size_t CharacterSize(std::string_view text, size_t pos) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + pos;
    if (!IsLeadByte(p[0]) || pos + 1 >= text.size()) return 1;
    if (IsPairTrail(p[1])) return 2;
    return pos + 3 < text.size() && IsFourByteRest(p + 1) ? 4 : 1;
}

// The longest prefix of at most `maxBytes` that ends on a character boundary.
inline std::string_view WholeCharacters(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = 0;
    while (end < maxBytes) {
        const size_t size = CharacterSize(text, end);
        if (end + size > maxBytes) break;
        end += size;
    }
    return text.substr(0, end);
}

}  // namespace text
