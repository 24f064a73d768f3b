#pragma once
// The two steps of Utf8ToGbk, kept as routines of their own.

#include <string>
#include <string_view>

namespace text {

inline constexpr int kCodePageUtf8 = 65001;
inline constexpr int kCodePageGbk = 936;

// Bytes up to the first zero byte, read in the code page (65001 or 936), as UTF-16 code units
// (little-endian bytes) ending in at least one zero unit.
std::string ToWideText(std::string_view text, int codePage = kCodePageUtf8);

// UTF-16LE bytes up to the first zero unit, converted to the code page (936 is the program's own).
std::string FromWideText(std::string_view wideBytes, int codePage = kCodePageGbk);

// UTF-8 bytes held as program text, converted to program text proper ("?" for ill-formed UTF-8).
std::string Utf8ToGbk(std::string_view utf8Bytes);

}  // namespace text
