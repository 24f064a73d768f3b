#pragma once
// A settings file that holds one group of the program's own settings and nothing else (the
// collector's settings): read whole at once through the group's table, and replaced whole, so what a
// save leaves is the group's section alone, in cp936, whatever the file held before.

#include <filesystem>
#include <string_view>

#include "settings/FileSystem.h"
#include "settings/SettingFields.h"

namespace settings {

// The values of the section (UTF-8 name) as ReadValue gives them, from one read of the file. A file
// that is missing or cannot be read holds none.
StoredText ReadGroupFile(const std::filesystem::path& file, std::string_view sectionUtf8);

// The section with the values in their order and nothing else, replacing the file atomically; the
// folder is made when missing. False when the file could not be replaced; it is then unchanged.
[[nodiscard]] bool ReplaceGroupFile(const std::filesystem::path& file, std::string_view sectionUtf8,
                                    const SavedTexts& values, const FileSystem& files);

template <typename Value>
Value LoadGroupFile(const std::filesystem::path& file, std::string_view sectionUtf8,
                    const SettingTable<Value>& table) {
    return LoadFields(table, ReadGroupFile(file, sectionUtf8));
}

template <typename Value>
[[nodiscard]] bool SaveGroupFile(const std::filesystem::path& file, std::string_view sectionUtf8,
                                 const SettingTable<Value>& table, const Value& value,
                                 const FileSystem& files) {
    return ReplaceGroupFile(file, sectionUtf8, SaveFields(table, value), files);
}

}  // namespace settings
