#pragma once
// Small helpers for the text tests: Chinese literals are written in UTF-8 and turned into program text.

#include <string>
#include <string_view>

#include "text/Cp936.h"

namespace text::test {

inline std::string Gbk(std::string_view utf8) {
    return Utf8ToCp936(utf8);
}

// Bytes as hex pairs, so a failing comparison of cp936 text is readable.
inline std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!hex.empty()) hex.push_back(' ');
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0xF]);
    }
    return hex;
}

}  // namespace text::test
