#include "settings/GroupFile.h"

#include <memory>
#include <system_error>

#include "settings/AtomicFile.h"
#include "settings/SettingsDocument.h"
#include "settings/SettingsFile.h"
#include "text/Cp936.h"

namespace settings {

StoredText ReadGroupFile(const std::filesystem::path& file, std::string_view sectionUtf8) {
    FileContents contents = ReadWholeFile(file);
    if (contents.status != FileReadStatus::Read)
        return [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
    auto document = std::make_shared<const SettingsDocument>(std::move(contents.bytes));
    return [document, section = text::Utf8ToCp936(sectionUtf8)](
               std::string_view keyUtf8) -> std::optional<std::string> {
        std::string value = ReadValue(*document, section, text::Utf8ToCp936(keyUtf8));
        if (value.empty()) return std::nullopt;
        return value;
    };
}

bool ReplaceGroupFile(const std::filesystem::path& file, std::string_view sectionUtf8,
                      const SavedTexts& values, const FileSystem& files) {
    const std::string section = text::Utf8ToCp936(sectionUtf8);
    // Written as into an empty file, so the lines come out as a write of each value would add them.
    SettingsDocument document{std::string()};
    for (const auto& [keyUtf8, value] : values)
        document = SettingsDocument(document.WithValue(section, text::Utf8ToCp936(keyUtf8), value));
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return ReplaceFileAtomically(file, document.Bytes(), files);
}

}  // namespace settings
