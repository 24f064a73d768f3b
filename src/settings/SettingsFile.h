#pragma once
// Reading and writing INI-style settings files (rule files, config.ini) as the Windows profile
// functions do, so files can be exchanged with programs that use those.
//
// All names and values are program text (cp936). A file name without "/" lives in the configuration
// folder (Folders.h). Files are cp936 with CR LF line ends; a file that starts with a UTF-8
// byte-order mark is read as UTF-8 and stays UTF-8 with its mark when written.

#include <string>
#include <string_view>
#include <vector>

#include "settings/FileSystemPath.h"

namespace settings {

class SettingsDocument;

// At most this many bytes of a value are returned (never part of a character).
inline constexpr std::size_t kMaxValueBytes = 10239;
// A listed section fits a block of 32,767 bytes: its entries take at most this many.
inline constexpr std::size_t kSectionBlockBytes = 32767;
inline constexpr std::size_t kMaxListedBytes = kSectionBlockBytes - 2;

// The value of key in section, blanks trimmed and one enclosing pair of quotes removed. Empty text
// for an absent file, section or key, and when the file, section or key name is empty once leading
// characters of code 32 or below are dropped.
std::string ReadValue(std::string_view file, std::string_view section, std::string_view key);

// Writes key=value exactly as given: an existing key is replaced in place, a new key goes to the end
// of its section, a new section to the end of the file, and a missing file is created. The file is
// replaced atomically; on failure it stays whole. Returns whether the value was written, so a save the
// user asked for can say that it failed. The file name is used as given (leading blanks kept).
[[nodiscard]] bool WriteValue(std::string_view file, std::string_view section, std::string_view key,
                              std::string_view value);

// The section's entries, each "key=value" (or a bare name for a line without "=") followed by a zero
// byte, as many whole entries as fit in kMaxListedBytes. Values are trimmed but keep their quotes.
// The block's final terminating zero is not included. Empty for an absent file or section.
std::string ListSection(std::string_view file, std::string_view section);

// The same entries as ListSection, one string each, without the zero bytes.
std::vector<std::string> ListSectionEntries(std::string_view file, std::string_view section);

// The same over a file already read, for a reader that takes many values from one state of it.
std::string ReadValue(const SettingsDocument& document, std::string_view section, std::string_view key);

// The same for a file the program found by itself, read and written at exactly that path.
std::string ReadValue(const FileSystemPath& file, std::string_view section, std::string_view key);
[[nodiscard]] bool WriteValue(const FileSystemPath& file, std::string_view section, std::string_view key,
                              std::string_view value);
std::string ListSection(const FileSystemPath& file, std::string_view section);
std::vector<std::string> ListSectionEntries(const FileSystemPath& file, std::string_view section);

}  // namespace settings
