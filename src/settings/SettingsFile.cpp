#include "settings/SettingsFile.h"

#include <filesystem>
#include <optional>

#include "settings/AtomicFile.h"
#include "settings/Folders.h"
#include "settings/SettingsDocument.h"
#include "settings/SettingsEdit.h"
#include "text/Cp936.h"

namespace settings {

namespace {

// An empty path and every read status other than Read give the same empty result, so the readers
// above it cannot tell a missing file from an unreadable one.
std::optional<SettingsDocument> LoadDocument(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    FileContents contents = ReadWholeFile(path);
    if (contents.status != FileReadStatus::Read) return std::nullopt;
    return SettingsDocument(std::move(contents.bytes));
}

std::optional<SettingsDocument> LoadForReading(std::string_view file) {
    // Leading controls are dropped for reading only: WriteValueOf hands the name on unchanged.
    return LoadDocument(ResolveSettingsPath(DropLeadingControls(file), false));
}

std::optional<SettingsDocument> LoadForReading(const FileSystemPath& file) {
    return LoadDocument(file.path);
}

template <typename File>
std::string ReadValueOf(const File& file, std::string_view section, std::string_view key) {
    if (NormaliseRequestedName(section).empty() || NormaliseRequestedName(key).empty()) return {};
    auto document = LoadForReading(file);
    if (!document) return {};
    return ReadValue(*document, section, key);
}

template <typename File>
bool WriteValueOf(const File& file, std::string_view section, std::string_view key, std::string_view value) {
    SettingsEdit edit(file);
    // A failed Set, from an empty name or a closed edit, short-circuits, so Commit is not reached.
    return edit.Set(section, key, value) && edit.Commit();
}

template <typename File>
std::string ListSectionOf(const File& file, std::string_view section) {
    std::string block;
    section = NormaliseRequestedName(section);
    if (section.empty()) return block;
    auto document = LoadForReading(file);
    if (!document) return block;
    FileEncoding encoding = document->Encoding();
    for (const auto& entry : document->ListSection(ToFileText(section, encoding))) {
        std::string listed(entry.key);
        // TrimBlanks rather than TrimValue, so that quotes stay in the listing.
        if (entry.rawValue) listed.append("=").append(TrimBlanks(*entry.rawValue));
        listed = ToProgramText(listed, encoding);
        // Only whole entries: a cut entry would hand its reader a wrong value.
        if (block.size() + listed.size() + 1 > kMaxListedBytes) break;
        block.append(listed).push_back('\0');
    }
    return block;
}

template <typename File>
std::vector<std::string> ListSectionEntriesOf(const File& file, std::string_view section) {
    std::vector<std::string> entries;
    std::string block = ListSectionOf(file, section);
    std::size_t start = 0;
    while (start < block.size()) {
        // Every entry in the block is followed by a zero byte, so the search always finds one. For
        // "a=1", zero, "b", zero (6 bytes) the zeros are at 3 and 5, and start goes 0, 4, 6 and
        // ends the loop.
        std::size_t zero = block.find('\0', start);
        entries.emplace_back(block, start, zero - start);
        start = zero + 1;
    }
    return entries;
}

}  // namespace

std::string ReadValue(const SettingsDocument& document, std::string_view section, std::string_view key) {
    section = NormaliseRequestedName(section);
    key = NormaliseRequestedName(key);
    if (section.empty() || key.empty()) return {};
    FileEncoding encoding = document.Encoding();
    auto raw = document.FindRawValue(ToFileText(section, encoding), ToFileText(key, encoding));
    if (!raw) return {};
    std::string value = ToProgramText(TrimValue(*raw), encoding);
    value.resize(CutToWholeChars(value, kMaxValueBytes).size());
    return value;
}

std::string ReadValue(std::string_view file, std::string_view section, std::string_view key) {
    return ReadValueOf(file, section, key);
}

bool WriteValue(std::string_view file, std::string_view section, std::string_view key,
                std::string_view value) {
    return WriteValueOf(file, section, key, value);
}

std::string ListSection(std::string_view file, std::string_view section) {
    return ListSectionOf(file, section);
}

std::vector<std::string> ListSectionEntries(std::string_view file, std::string_view section) {
    return ListSectionEntriesOf(file, section);
}

std::string ReadValue(const FileSystemPath& file, std::string_view section, std::string_view key) {
    return ReadValueOf(file, section, key);
}

bool WriteValue(const FileSystemPath& file, std::string_view section, std::string_view key,
                std::string_view value) {
    return WriteValueOf(file, section, key, value);
}

std::string ListSection(const FileSystemPath& file, std::string_view section) {
    return ListSectionOf(file, section);
}

std::vector<std::string> ListSectionEntries(const FileSystemPath& file, std::string_view section) {
    return ListSectionEntriesOf(file, section);
}

}  // namespace settings
