// The conversion loops between program text, UTF-8 and UTF-16. They read only the tables, and copy
// runs of ASCII eight bytes at a time: most of a web page is ASCII markup.

#include <algorithm>
#include <cstring>
#include <utility>

#include "text/Cp936.h"
#include "text/Cp936Tables.h"
#include "text/Utf8Scan.h"

namespace text {
namespace {

using detail::Cp936Tables;

constexpr uint64_t kHighBits = 0x8080808080808080ULL;
constexpr size_t kSmallText = 64 * 1024;

// Copies the ASCII run at `in` to `out` in blocks of eight and moves both past it; returns with `in`
// at the first block that holds a byte of 0x80 or above (or near the end).
template <typename Out>
inline void CopyAsciiBlocks(const unsigned char*& in, const unsigned char* end, Out*& out) {
    while (end - in >= 8) {
        uint64_t block;
        std::memcpy(&block, in, 8);
        if (block & kHighBits) return;
        if constexpr (sizeof(Out) == 1) {
            std::memcpy(out, in, 8);
        } else {
            for (int i = 0; i < 8; ++i) out[i] = static_cast<Out>(in[i]);
        }
        in += 8;
        out += 8;
    }
}

// Malformed input to the encoders (a broken UTF-8 sequence, a lone surrogate) becomes this mark.
constexpr char kUnreadableMark = '?';

// A character of the first plane (not a surrogate) or beyond it, as program text.
inline char* PutProgramCharacter(char32_t character, char* out, const Cp936Tables& tables) {
    if (character >= 0x10000)
        return detail::PutFourByte(Cp936Tables::kSupplementaryStart + (character - 0x10000), out);
    const uint16_t value = tables.fromUnicode[character];
    if (value < 0x100) {
        *out++ = static_cast<char>(value);
    } else if (value == Cp936Tables::kFourByte) {
        out = detail::PutFourByte(tables.fourByteIndex[character], out);
    } else {
        *out++ = static_cast<char>(value >> 8);
        *out++ = static_cast<char>(value & 0xFF);
    }
    return out;
}

// Output written into a string sized for the common case (no character longer than its input), grown
// when a character takes more: only then is the rest of the input's worst case asked for. The write
// position stays the caller's local, so the hot loops keep it in a register.
class GrowingOutput {
public:
    explicit GrowingOutput(size_t size) : text_(size, '\0') {}

    char* Start() { return text_.data(); }
    // Makes room at `out` for `bytes` now and `later` bytes after them; the write position to go on at.
    char* Reserve(char* out, size_t bytes, size_t later) {
        const size_t used = static_cast<size_t>(out - text_.data());
        if (used + bytes + later <= text_.size()) return out;
        text_.resize(std::max(used + bytes + later, text_.size() + text_.size() / 2));
        return text_.data() + used;
    }
    std::string Take(const char* out) {
        text_.resize(static_cast<size_t>(out - text_.data()));
        return std::move(text_);
    }

private:
    std::string text_;
};

}  // namespace

std::string Cp936ToUtf8(std::string_view programText) {
    size_t notPairs = 0;
    return detail::Cp936ToUtf8Counting(programText, notPairs);
}

namespace {

// A character other than ASCII and pairs, rare on real pages: kept out of the loop so that it stays
// small.
[[gnu::noinline]] char* PutOtherCharacter(const unsigned char*& in, const unsigned char* end, char* out,
                                          const Cp936Tables& tables, size_t& notPairs) {
    const int length = detail::PutUtf8(detail::NextCp936(in, end, tables), out);
    // A character beyond the first plane takes four bytes in both texts: positions carry over.
    if (length != 4) ++notPairs;
    return out + length;
}

// Converts the characters that start before `stop` (one may end just past it) to `out`, which has
// room for three bytes for each of them; `end` is the end of the whole text.
void ConvertToUtf8(const unsigned char*& in, const unsigned char* stop, const unsigned char* end, char*& out,
                   const Cp936Tables& tables, size_t& notPairs) {
    while (in < stop) {
        CopyAsciiBlocks(in, stop, out);
        if (in >= stop) break;
        const unsigned char byte = *in;
        if (byte < 0x80) {
            *out++ = static_cast<char>(*in++);
            continue;
        }
        if (in + 1 != end && tables.singleByte[byte] == Cp936Tables::kNotSingle &&
            Cp936Tables::IsTrail(in[1])) {
            const uint32_t packed = tables.pairUtf8[Cp936Tables::PairIndex(byte, in[1])];
            const uint32_t length = packed >> 24;
            out[0] = static_cast<char>(packed & 0xFF);
            out[1] = static_cast<char>((packed >> 8) & 0xFF);
            out[2] = static_cast<char>((packed >> 16) & 0xFF);
            out += length;
            in += 2;
            continue;
        }
        out = PutOtherCharacter(in, end, out, tables, notPairs);
    }
}

}  // namespace

std::string detail::Cp936ToUtf8Counting(std::string_view programText, size_t& notPairs) {
    const Cp936Tables& tables = detail::Tables();
    auto in = reinterpret_cast<const unsigned char*>(programText.data());
    const auto end = in + programText.size();
    // Every byte gives at most three UTF-8 bytes (0x80 alone is the three-byte euro sign; a four-byte
    // sequence gives four at most).
    if (programText.size() * 3 <= kSmallText) {
        std::string result(programText.size() * 3, '\0');
        char* out = result.data();
        ConvertToUtf8(in, end, end, out, tables, notPairs);
        result.resize(static_cast<size_t>(out - result.data()));
        return result;
    }
    // A page goes through a small buffer that stays in the cache: clearing or touching three times
    // its size costs more than the conversion. Room for one and a half times its size (all of it
    // Chinese) is reserved, and only what is written is ever touched.
    constexpr size_t kPiece = 8 * 1024;
    // The last character may run three bytes past the piece and give four bytes of its own.
    char buffer[3 * kPiece + 4];
    std::string result;
    result.reserve(programText.size() + programText.size() / 2 + 16);
    while (in != end) {
        char* out = buffer;
        ConvertToUtf8(in, in + std::min<size_t>(kPiece, static_cast<size_t>(end - in)), end, out, tables,
                      notPairs);
        result.append(buffer, static_cast<size_t>(out - buffer));
    }
    return result;
}

std::string Utf8ToCp936(std::string_view utf8) {
    const Cp936Tables& tables = detail::Tables();
    // Only a character that cp936 lacks and UTF-8 writes in two or three bytes gives more bytes than
    // it had: the output grows for those alone.
    GrowingOutput result(utf8.size());
    char* out = result.Start();
    auto in = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto end = in + utf8.size();
    while (in != end) {
        CopyAsciiBlocks(in, end, out);
        if (in == end) break;
        if (*in < 0x80) {
            *out++ = static_cast<char>(*in++);
            continue;
        }
        const unsigned char* start = in;
        const char32_t cp = detail::NextUtf8(in, end);
        // EF BF BD is the one well-formed way to write U+FFFD; anything else that read as it was broken.
        if (cp == detail::kReplacementCharacter && (in - start != 3 || *start != 0xEF)) {
            *out++ = kUnreadableMark;
            continue;
        }
        if (cp < 0x10000 && tables.fromUnicode[cp] == Cp936Tables::kFourByte)
            out = result.Reserve(out, 4, static_cast<size_t>(end - in));
        out = PutProgramCharacter(cp, out, tables);
    }
    return result.Take(out);
}

void Utf8ToCp936InPlace(std::string& text) {
    const Cp936Tables& tables = detail::Tables();
    char* const begin = text.data();
    char* out = begin;
    auto in = reinterpret_cast<const unsigned char*>(begin);
    const auto end = in + text.size();
    while (in != end) {
        // ASCII eight bytes at a time; it stays where it is until a character has shrunk.
        while (end - in >= 8) {
            uint64_t block;
            std::memcpy(&block, in, 8);
            if (block & kHighBits) break;
            if (reinterpret_cast<const char*>(in) != out) std::memmove(out, in, 8);
            in += 8;
            out += 8;
        }
        if (in == end) break;
        if (*in < 0x80) {
            *out++ = static_cast<char>(*in++);
            continue;
        }
        const unsigned char* start = in;
        const char32_t cp = detail::NextUtf8(in, end);
        // EF BF BD is the one well-formed way to write U+FFFD; anything else that read as it was broken.
        if (cp == detail::kReplacementCharacter && (in - start != 3 || *start != 0xEF)) {
            *out++ = kUnreadableMark;
            continue;
        }
        const bool fourBytes = cp >= 0x10000 || tables.fromUnicode[cp] == Cp936Tables::kFourByte;
        if (fourBytes && out + 4 > reinterpret_cast<const char*>(in)) {
            std::string rest = Utf8ToCp936(
                std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(end - start)));
            text.resize(static_cast<size_t>(out - begin));
            text += rest;
            return;
        }
        out = PutProgramCharacter(cp, out, tables);
    }
    text.resize(static_cast<size_t>(out - begin));
}

std::u16string Cp936ToUtf16(std::string_view programText) {
    const Cp936Tables& tables = detail::Tables();
    // A four-byte sequence gives at most two units, fewer than its bytes.
    std::u16string result(programText.size(), u'\0');
    auto in = reinterpret_cast<const unsigned char*>(programText.data());
    const auto end = in + programText.size();
    char16_t* out = result.data();
    while (in != end) {
        CopyAsciiBlocks(in, end, out);
        if (in == end) break;
        const char32_t character = detail::NextCp936(in, end, tables);
        if (character < 0x10000) {
            *out++ = static_cast<char16_t>(character);
        } else {
            *out++ = static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
        }
    }
    result.resize(static_cast<size_t>(out - result.data()));
    return result;
}

std::string Utf16ToCp936(std::u16string_view wide) {
    const Cp936Tables& tables = detail::Tables();
    // Two bytes a unit, except for a first-plane character that cp936 lacks: the output grows for those.
    GrowingOutput result(wide.size() * 2);
    char* out = result.Start();
    for (size_t i = 0; i < wide.size(); ++i) {
        const char16_t unit = wide[i];
        if (unit >= 0xD800 && unit < 0xE000) {
            if (unit < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000) {
                const char32_t character = 0x10000 + ((unit - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
                ++i;
                out = PutProgramCharacter(character, out, tables);
            } else {
                *out++ = kUnreadableMark;  // half of a pair without the other half
            }
            continue;
        }
        if (tables.fromUnicode[unit] == Cp936Tables::kFourByte)
            out = result.Reserve(out, 4, 2 * (wide.size() - i - 1));
        out = PutProgramCharacter(unit, out, tables);
    }
    return result.Take(out);
}

}  // namespace text
