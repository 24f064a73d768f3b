#pragma once
// Lookup tables of Windows code page 936, built once from ICU (Cp936.cpp) and shared by every
// conversion loop.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace text::detail {

struct Cp936Tables {
    static constexpr int kFirstTrail = 0x40;
    static constexpr int kLastTrail = 0xFE;
    static constexpr int kTrailCount = kLastTrail - kFirstTrail + 1;
    static constexpr int kLeadCount = 0xFE - 0x81 + 1;
    // A byte that does not stand for a character on its own (it starts a two-byte character).
    static constexpr uint16_t kNotSingle = 0xFFFF;

    static size_t PairIndex(unsigned char lead, unsigned char trail) {
        return static_cast<size_t>(lead - 0x81) * kTrailCount + static_cast<size_t>(trail - kFirstTrail);
    }
    static bool IsTrail(unsigned char byte) {
        return byte >= kFirstTrail && byte <= kLastTrail && byte != 0x7F;
    }

    std::array<uint16_t, 256> singleByte{};
    std::array<uint16_t, kLeadCount * kTrailCount> pair{};
    // The UTF-8 bytes of each pair, low byte first, with their count in the top byte.
    std::array<uint32_t, kLeadCount * kTrailCount> pairUtf8{};
    // UTF-16 unit to cp936: a value below 0x100 is one byte, others are lead << 8 | trail.
    std::array<uint16_t, 0x10000> fromUnicode{};
};

const Cp936Tables& Tables();

// Cp936ToUtf8, also counting the characters beyond ASCII that are not two-byte ones (0x80, 0xFF and
// lead bytes without their trail byte).
std::string Cp936ToUtf8Counting(std::string_view programText, size_t& notPairs);

// Decodes the cp936 character at `p` and moves past it. A lead byte without a valid trail byte is
// U+FFFD on its own, so the byte after it is read again as the start of a character.
inline char16_t NextCp936(const unsigned char*& p, const unsigned char* end, const Cp936Tables& tables) {
    const unsigned char byte = *p++;
    const uint16_t single = tables.singleByte[byte];
    if (single != Cp936Tables::kNotSingle) return single;
    if (p != end && Cp936Tables::IsTrail(*p)) return tables.pair[Cp936Tables::PairIndex(byte, *p++)];
    return u'\xFFFD';
}

}  // namespace text::detail
