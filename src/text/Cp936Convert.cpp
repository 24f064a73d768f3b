// The conversion loops between cp936 program text, UTF-8 and UTF-16. They read only the tables, and
// copy runs of ASCII eight bytes at a time: most of a web page is ASCII markup.

#include <algorithm>
#include <cstring>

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

inline char* PutCp936(uint16_t value, char* out) {
    if (value < 0x100) {
        *out++ = static_cast<char>(value);
    } else {
        *out++ = static_cast<char>(value >> 8);
        *out++ = static_cast<char>(value & 0xFF);
    }
    return out;
}

}  // namespace

std::string Cp936ToUtf8(std::string_view programText) {
    size_t notPairs = 0;
    return detail::Cp936ToUtf8Counting(programText, notPairs);
}

namespace {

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
        out += detail::PutUtf8(detail::NextCp936(in, end, tables), out);
        ++notPairs;
    }
}

}  // namespace

std::string detail::Cp936ToUtf8Counting(std::string_view programText, size_t& notPairs) {
    const Cp936Tables& tables = detail::Tables();
    auto in = reinterpret_cast<const unsigned char*>(programText.data());
    const auto end = in + programText.size();
    // Every byte gives at most three UTF-8 bytes (0x80 alone is the three-byte euro sign).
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
    char buffer[3 * kPiece];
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
    // No UTF-8 sequence gives more cp936 bytes than it has.
    std::string result(utf8.size(), '\0');
    auto in = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto end = in + utf8.size();
    char* out = result.data();
    while (in != end) {
        CopyAsciiBlocks(in, end, out);
        if (in == end) break;
        if (*in < 0x80) {
            *out++ = static_cast<char>(*in++);
            continue;
        }
        const char32_t cp = detail::NextUtf8(in, end);
        out = PutCp936(cp < 0x10000 ? tables.fromUnicode[cp] : '?', out);
    }
    result.resize(static_cast<size_t>(out - result.data()));
    return result;
}

std::u16string Cp936ToUtf16(std::string_view programText) {
    const Cp936Tables& tables = detail::Tables();
    std::u16string result(programText.size(), u'\0');
    auto in = reinterpret_cast<const unsigned char*>(programText.data());
    const auto end = in + programText.size();
    char16_t* out = result.data();
    while (in != end) {
        CopyAsciiBlocks(in, end, out);
        if (in == end) break;
        *out++ = detail::NextCp936(in, end, tables);
    }
    result.resize(static_cast<size_t>(out - result.data()));
    return result;
}

std::string Utf16ToCp936(std::u16string_view wide) {
    const Cp936Tables& tables = detail::Tables();
    std::string result(wide.size() * 2, '\0');
    char* out = result.data();
    for (size_t i = 0; i < wide.size(); ++i) {
        const char16_t unit = wide[i];
        if (unit >= 0xD800 && unit < 0xE000) {
            // cp936 has nothing beyond the first plane: a pair or a lone half is one "?".
            if (unit < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000) ++i;
            *out++ = '?';
            continue;
        }
        out = PutCp936(tables.fromUnicode[unit], out);
    }
    result.resize(static_cast<size_t>(out - result.data()));
    return result;
}

}  // namespace text
