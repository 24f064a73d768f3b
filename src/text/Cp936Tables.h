#pragma once
// Lookup tables of program text, built once from ICU (Cp936.cpp) and shared by every conversion loop:
// Windows code page 936 for its one- and two-byte characters, GB18030's four-byte sequences for every
// other character.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/CharacterSize.h"

namespace text::detail {

struct Cp936Tables {
    static constexpr int kFirstTrail = 0x40;
    static constexpr int kLastTrail = 0xFE;
    static constexpr int kTrailCount = kLastTrail - kFirstTrail + 1;
    static constexpr int kLeadCount = 0xFE - 0x81 + 1;
    // A byte that does not stand for a character on its own (it starts a longer character).
    static constexpr uint16_t kNotSingle = 0xFFFF;
    // In fromUnicode: a character cp936 lacks, written as its four-byte sequence (fourByteIndex).
    static constexpr uint16_t kFourByte = 0x0100;
    // Four-byte sequences are numbered from 81 30 81 30; the first plane takes the numbers below
    // kBmpFourByteCount, and the other planes follow from kSupplementaryStart on, in code point order.
    static constexpr uint32_t kBmpFourByteCount = 39420;
    static constexpr uint32_t kSupplementaryStart = 189000;  // the number of 90 30 81 30

    static size_t PairIndex(unsigned char lead, unsigned char trail) {
        return static_cast<size_t>(lead - 0x81) * kTrailCount + static_cast<size_t>(trail - kFirstTrail);
    }
    static bool IsTrail(unsigned char byte) { return IsPairTrail(byte); }

    std::array<uint16_t, 256> singleByte{};
    std::array<uint16_t, kLeadCount * kTrailCount> pair{};
    // The UTF-8 bytes of each pair, low byte first, with their count in the top byte.
    std::array<uint32_t, kLeadCount * kTrailCount> pairUtf8{};
    // UTF-16 unit to program text: a value below 0x100 is one byte, kFourByte a four-byte sequence,
    // others are lead << 8 | trail.
    std::array<uint16_t, 0x10000> fromUnicode{};
    // The four-byte sequence number of each first-plane character marked kFourByte.
    std::array<uint16_t, 0x10000> fourByteIndex{};
    // The first-plane character of each four-byte number below kBmpFourByteCount (U+FFFD: none).
    std::array<uint16_t, kBmpFourByteCount> fourByteCharacter{};
};

const Cp936Tables& Tables();

// Cp936ToUtf8, also counting the characters beyond ASCII whose UTF-8 form is not as long as their
// program-text form less one per three-byte UTF-8 character (see ConvertedText): 0x80, 0xFF, bytes
// that start no whole character, and four-byte sequences of first-plane characters.
std::string Cp936ToUtf8Counting(std::string_view programText, size_t& notPairs);

inline uint32_t FourByteNumber(const unsigned char* p) {
    return ((static_cast<uint32_t>(p[0] - 0x81) * 10 + (p[1] - 0x30)) * 126 + (p[2] - 0x81)) * 10 +
           (p[3] - 0x30);
}

// The character of the four-byte sequence at `p`; U+FFFD for a number no character has.
inline char32_t FourByteCharacter(const unsigned char* p, const Cp936Tables& tables) {
    const uint32_t number = FourByteNumber(p);
    if (number < Cp936Tables::kBmpFourByteCount) return tables.fourByteCharacter[number];
    if (number >= Cp936Tables::kSupplementaryStart && number - Cp936Tables::kSupplementaryStart < 0x100000)
        return 0x10000 + (number - Cp936Tables::kSupplementaryStart);
    return 0xFFFD;
}

inline char* PutFourByte(uint32_t number, char* out) {
    out[3] = static_cast<char>(0x30 + number % 10);
    number /= 10;
    out[2] = static_cast<char>(0x81 + number % 126);
    number /= 126;
    out[1] = static_cast<char>(0x30 + number % 10);
    out[0] = static_cast<char>(0x81 + number / 10);
    return out + 4;
}

// Decodes the program-text character at `p` and moves past it. A lead byte that starts no whole
// character is U+FFFD on its own, so the byte after it is read again as the start of a character.
inline char32_t NextCp936(const unsigned char*& p, const unsigned char* end, const Cp936Tables& tables) {
    const unsigned char byte = *p++;
    const uint16_t single = tables.singleByte[byte];
    if (single != Cp936Tables::kNotSingle) return single;
    if (p != end && Cp936Tables::IsTrail(*p)) return tables.pair[Cp936Tables::PairIndex(byte, *p++)];
    if (end - p >= 3 && IsFourByteRest(p)) {
        const char32_t character = FourByteCharacter(p - 1, tables);
        p += 3;
        return character;
    }
    return u'\xFFFD';
}

}  // namespace text::detail
