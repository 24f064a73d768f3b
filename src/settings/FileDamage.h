#pragma once
// A settings file the program reads at start but cannot use: its values would silently stay at their
// defaults (remembered accounts just vanish), so the window says so once instead. Nothing here
// changes the file.

#include <filesystem>
#include <string>

namespace settings {

// Why the file cannot be used as a settings file, in UTF-8, or empty when it can (or is not there,
// or is empty): it cannot be read (a folder in its place, no permission); it is not text in its
// encoding (a zero byte, or bytes that are no character of cp936, or of UTF-8 after a byte-order
// mark); or it holds entries but no section at all.
std::string SettingsFileDamage(const std::filesystem::path& file);

// The reasons, shared with other files' checks.
inline constexpr const char* kDamageUnreadable = "无法读取";
inline constexpr const char* kDamageNotText = "不是有效的文本";
inline constexpr const char* kDamageNoSection = "没有任何节";

}  // namespace settings
