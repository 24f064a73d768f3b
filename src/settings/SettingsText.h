#pragma once
// Character-level rules of settings files, shared by the line model and the public routines.
// The bytes are either cp936 program text or UTF-8 (a file with a byte-order mark); both are walked
// character by character so that a cp936 trail byte is never taken for "]" or for a letter.

#include <cstddef>
#include <string>
#include <string_view>

namespace settings {

enum class FileEncoding { Cp936, Utf8WithMark };

// Length in bytes (1, 2 or 4) of the character that starts at pos. In UTF-8 every byte of a multi-byte
// character is 0x80 or above, so stepping byte by byte never mistakes one for an ASCII delimiter.
std::size_t CharLength(std::string_view text, std::size_t pos, FileEncoding encoding);

// Space, TAB, CR, LF, VT, FF and 0x1A: what the profile functions trim. The full-width space is not one.
bool IsBlank(unsigned char c);
std::string_view TrimBlanks(std::string_view text);

// A file name to read from: leading characters of code 32 or below dropped.
std::string_view DropLeadingControls(std::string_view name);

// A requested section or key name: leading characters of code 32 or below dropped, trailing blanks
// trimmed.
std::string_view NormaliseRequestedName(std::string_view name);

// Section and key names compare case-insensitively over ASCII letters only; a longer character
// must match exactly.
bool NamesEqual(std::string_view a, std::string_view b, FileEncoding encoding);

// The longest prefix of at most maxBytes that does not end inside a character of program text.
std::string_view CutToWholeChars(std::string_view programText, std::size_t maxBytes);

// Program text into the file's encoding, and back.
std::string ToFileText(std::string_view programText, FileEncoding encoding);
std::string ToProgramText(std::string_view fileText, FileEncoding encoding);

// A value as read: blanks trimmed, then one enclosing pair of the same quote (" or ') removed.
std::string_view TrimValue(std::string_view rawValue);

}  // namespace settings
