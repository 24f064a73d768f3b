#pragma once
// The one place where program text meets other encodings. Program text is Windows code page 936 for
// every character that code page has (0x80 is the euro sign), and GB18030's four-byte sequence for
// every other one, so it holds all of Unicode and cp936 text keeps its bytes.
// Nobody else in the program calls ICU or iconv.

#include <optional>
#include <string>
#include <string_view>

namespace text {

// Program text to UTF-8. A byte sequence that is no character becomes U+FFFD: a lead byte that
// starts no whole character stands for one on its own, and the byte after it starts the next.
std::string Cp936ToUtf8(std::string_view programText);

// UTF-8 to program text; every character comes back from Cp936ToUtf8 as it went in, except the
// no-break space, which becomes an ordinary space. An ill-formed UTF-8 sequence gives "?".
std::string Utf8ToCp936(std::string_view utf8);
// The same in the text's own buffer, so a large page needs no second copy: a character never takes
// more bytes in program text than in UTF-8, except one that only the four-byte form holds; from the
// first of those that would overtake the reading, the rest goes through a buffer of its own.
void Utf8ToCp936InPlace(std::string& text);

// The same with UTF-16; a surrogate without its other half gives "?".
std::u16string Cp936ToUtf16(std::string_view programText);
std::string Utf16ToCp936(std::u16string_view wide);

// The text with every character beyond the first plane written as a hexadecimal numeric character
// reference ("&#x1F600;"), for a store that holds at most three bytes of UTF-8 a character.
std::string ReferencesBeyondFirstPlane(std::string_view programText);

// Bytes in the named encoding (a WHATWG encoding name such as "UTF-8", "GBK", "Big5",
// "windows-1252", "Shift_JIS") converted to program text. nullopt when the encoding is unknown.
std::optional<std::string> DecodeToCp936(std::string_view bytes, std::string_view encodingName);

}  // namespace text
