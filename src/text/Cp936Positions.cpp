#include "text/Cp936Positions.h"

#include <bit>
#include <cstring>
#include <limits>

#include "text/Cp936Tables.h"
#include "text/TwoByteText.h"

// In a text of ASCII, pairs and four-byte characters beyond the first plane, ASCII, the two-byte UTF-8
// characters and the four-byte ones have the length of their program-text form, and a three-byte one
// is one byte longer than its pair: a program-text offset is the UTF-8 offset less the three-byte
// characters (leads E0 to EF) before it.

namespace text::detail {
namespace {

constexpr size_t kBlock = 16;

// A one in each byte of the eight at `p` that is 0xE0 to 0xEF (its top three bits set, the fourth
// clear), else zero.
uint64_t ThreeByteLeadFlags(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return (word & (word << 1) & (word << 2) & ~(word << 3) & 0x8080808080808080ULL) >> 7;
}

uint64_t SumOfBytes(uint64_t word) {
    return (word * 0x0101010101010101ULL) >> 56;  // each byte is small: no carry reaches the top
}

size_t ThreeByteLeadsByByte(const char* p, size_t count) {
    size_t total = 0;
    for (size_t i = 0; i < count; ++i) total += (static_cast<unsigned char>(p[i]) & 0xF0) == 0xE0;
    return total;
}

// The three-byte leads among the first `count` (below kBlock) bytes at `p`, which has kBlock bytes.
size_t ThreeByteLeadsInBlock(const char* p, size_t count) {
    if constexpr (std::endian::native != std::endian::little) return ThreeByteLeadsByByte(p, count);
    auto firstBytes = [](size_t n) { return n >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1; };
    uint64_t flags = ThreeByteLeadFlags(p) & firstBytes(count);
    if (count > 8) flags += ThreeByteLeadFlags(p + 8) & firstBytes(count - 8);
    return static_cast<size_t>(SumOfBytes(flags));
}

}  // namespace

ConvertedText::ConvertedText(std::string_view programText) : owned_(programText), program_(owned_) {}

const std::string& ConvertedText::Utf8() const {
    std::call_once(converted_, [this] {
        size_t notPairs = 0;
        utf8_ = Cp936ToUtf8Counting(program_, notPairs);
        pairsOnly_ = notPairs == 0 && utf8_.size() <= std::numeric_limits<uint32_t>::max();
    });
    return utf8_;
}

bool ConvertedText::PairsOnly() const {
    Utf8();
    return pairsOnly_;
}

bool ConvertedText::TwoByteOnly() const {
    std::call_once(scanned_, [this] { twoByteOnly_ = TwoByteCharactersOnly(program_); });
    return twoByteOnly_;
}

size_t ConvertedText::ProgramOffset(size_t utf8Offset) const {
    Utf8();
    std::call_once(indexed_, [this] {
        threeByteBefore_.resize(utf8_.size() / kBlock + 1);
        uint32_t before = 0;
        for (size_t block = 0; block < utf8_.size() / kBlock; ++block) {
            threeByteBefore_[block] = before;
            const uint64_t flags = ThreeByteLeadFlags(utf8_.data() + block * kBlock) +
                                   ThreeByteLeadFlags(utf8_.data() + block * kBlock + 8);
            before += static_cast<uint32_t>(SumOfBytes(flags));
        }
        threeByteBefore_.back() = before;
    });
    if (utf8Offset > utf8_.size()) utf8Offset = utf8_.size();
    const size_t block = utf8Offset / kBlock;
    const size_t inBlock = utf8Offset % kBlock;
    const char* blockStart = utf8_.data() + block * kBlock;
    const bool wholeBlock = block * kBlock + kBlock <= utf8_.size();
    const size_t threeByte =
        threeByteBefore_[block] +
        (wholeBlock ? ThreeByteLeadsInBlock(blockStart, inBlock) : ThreeByteLeadsByByte(blockStart, inBlock));
    return utf8Offset - threeByte;
}

}  // namespace text::detail
