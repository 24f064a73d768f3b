#pragma once
// Reading and writing UTF-8 one character at a time, shared by the conversions and the pattern code.

#include <string>
#include <string_view>

namespace text::detail {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the character at `p` and moves `p` past it. An ill-formed sequence gives U+FFFD and moves
// past its maximal subpart only, so one bad byte never swallows the good characters after it.
inline char32_t NextUtf8(const unsigned char*& p, const unsigned char* end) {
    const unsigned char b0 = *p++;
    if (b0 < 0x80) return b0;
    if (b0 < 0xC2 || b0 > 0xF4) return kReplacementCharacter;
    int trailing;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp;
    if (b0 < 0xE0) {
        trailing = 1;
        cp = b0 & 0x1F;
    } else if (b0 < 0xF0) {
        trailing = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else {
        trailing = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    }
    for (int i = 0; i < trailing; ++i) {
        if (p == end || *p < lo || *p > hi) return kReplacementCharacter;
        cp = (cp << 6) | (*p++ & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    return cp;
}

// Appends the UTF-8 form of `cp` to `out`; returns the byte count (1 to 4).
inline int PutUtf8(char32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

inline void AppendUtf8(char32_t cp, std::string& out) {
    char buffer[4];
    out.append(buffer, static_cast<size_t>(PutUtf8(cp, buffer)));
}

// The program text up to, not including, its first zero byte: nothing after it belongs to the text.
inline std::string_view UpToZero(std::string_view text) {
    const size_t zero = text.find('\0');
    return zero == std::string_view::npos ? text : text.substr(0, zero);
}

}  // namespace text::detail
