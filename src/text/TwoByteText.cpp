#include "text/TwoByteText.h"

#include <cstdint>
#include <cstring>

#include "text/CharacterSize.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A list page is checked in full before every list fetch, so the check goes 64 bytes at a time: one
// bit a byte for what each byte may be, and the pairing worked out on those bits.

namespace text::detail {
namespace {

constexpr size_t kBlock = 64;

struct BlockBits {
    uint64_t high = 0;     // 0x80 and above: a lead byte, or the second byte of a pair
    bool invalid = false;  // a byte 0xFF, which is neither
    uint64_t noLead = 0;   // 0x80: a second byte only
    uint64_t noTrail = 0;  // below 0x40 or 0x7F: never the second byte of a pair
};

#if defined(__SSE2__)

struct Block {
    __m128i part[4];
};

// One bit a byte of the block, from the flags `test` sets in each part.
template <typename Test>
uint64_t Mask(const Block& block, Test test) {
    const auto bits = [&](int i) {
        return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(test(block.part[i]))));
    };
    return bits(0) | bits(1) << 16 | bits(2) << 32 | bits(3) << 48;
}

// Only the bits of bytes from 0x80 on when there are none, the rest being of no use then.
BlockBits Bits(const unsigned char* bytes, bool all) {
    Block block;
    for (int i = 0; i < 4; ++i)
        block.part[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
    BlockBits bits;
    bits.high = Mask(block, [](__m128i v) { return v; });
    if (bits.high == 0 && !all) return bits;
    const __m128i ff = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i x80 = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i x40 = _mm_set1_epi8(0x40);
    const __m128i x7f = _mm_set1_epi8(0x7F);
    const __m128i anyFF =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block.part[0], ff), _mm_cmpeq_epi8(block.part[1], ff)),
                     _mm_or_si128(_mm_cmpeq_epi8(block.part[2], ff), _mm_cmpeq_epi8(block.part[3], ff)));
    bits.invalid = _mm_movemask_epi8(anyFF) != 0;
    bits.noLead = Mask(block, [&](__m128i v) { return _mm_cmpeq_epi8(v, x80); });
    // The comparison is signed, so bytes from 0x80 on count as below 0x40 too; only ASCII second
    // bytes are looked up in this mask.
    bits.noTrail =
        Mask(block, [&](__m128i v) { return _mm_or_si128(_mm_cmplt_epi8(v, x40), _mm_cmpeq_epi8(v, x7f)); });
    return bits;
}

#else

BlockBits Bits(const unsigned char* bytes, bool) {
    BlockBits bits;
    for (size_t i = 0; i < kBlock; ++i) {
        const unsigned char byte = bytes[i];
        const uint64_t bit = uint64_t{1} << i;
        if (byte >= 0x80) bits.high |= bit;
        if (byte == 0xFF) bits.invalid = true;
        if (byte == 0x80) bits.noLead |= bit;
        if (!IsPairTrail(byte)) bits.noTrail |= bit;
    }
    return bits;
}

#endif

}  // namespace

bool TwoByteCharactersOnly(std::string_view programText) {
    const auto* text = reinterpret_cast<const unsigned char*>(programText.data());
    const size_t size = programText.size();
    constexpr uint64_t kEven = 0x5555555555555555ULL;
    // The first byte of the block is the second byte of a pair begun in the block before.
    bool carried = false;
    unsigned char last[kBlock];
    for (size_t at = 0; at < size; at += kBlock) {
        const unsigned char* block = text + at;
        if (size - at < kBlock) {
            // Zeros after the end: a lead byte there finds no second byte.
            std::memset(last, 0, kBlock);
            std::memcpy(last, block, size - at);
            block = last;
        }
        const BlockBits bits = Bits(block, carried);
        if (bits.high == 0 && !carried) continue;
        if (bits.invalid) return false;
        // In a run of bytes from 0x80 on, the first starts a character and takes the byte after it,
        // whatever that is, as its second; the next starts the next character, and so on. The runs
        // that start on odd bits are told from those on even bits by adding their starts, which
        // carries through each such run.
        const uint64_t carry = carried ? 1 : 0;
        const uint64_t leadCandidates = bits.high & ~carry;
        const uint64_t follows = leadCandidates << 1 | carry;
        const uint64_t oddStarts = leadCandidates & ~kEven & ~follows;
        uint64_t evenRuns = 0;
        carried = __builtin_add_overflow(oddStarts, leadCandidates, &evenRuns);
        const uint64_t seconds = (kEven ^ (evenRuns << 1)) & follows;
        const uint64_t leads = bits.high & ~seconds;
        if ((leads & bits.noLead) != 0 || (seconds & ~bits.high & bits.noTrail) != 0) return false;
    }
    return !carried;
}

}  // namespace text::detail
