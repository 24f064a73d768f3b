#pragma once
// The one place where program text (Windows code page 936 bytes) meets other encodings.
// Nobody else in the program calls ICU or iconv.

#include <optional>
#include <string>
#include <string_view>

namespace text {

// cp936 program text to UTF-8. A byte sequence cp936 does not define becomes U+FFFD.
std::string Cp936ToUtf8(std::string_view programText);

// UTF-8 to cp936 program text. A character cp936 lacks takes Windows' best-fit replacement where
// there is one, else "?"; a no-break space becomes an ordinary space. Invalid UTF-8 gives "?".
std::string Utf8ToCp936(std::string_view utf8);

std::u16string Cp936ToUtf16(std::string_view programText);
std::string Utf16ToCp936(std::u16string_view wide);

// Bytes in the named encoding (a WHATWG encoding name such as "UTF-8", "GBK", "Big5",
// "windows-1252", "Shift_JIS") converted to cp936 program text. nullopt when the encoding is unknown.
std::optional<std::string> DecodeToCp936(std::string_view bytes, std::string_view encodingName);

}  // namespace text
