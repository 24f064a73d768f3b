#pragma once
// Many values written to one settings file with one replacement: a rule save sets every box and
// replaces the file once, so a crash leaves the old file or the new one, never a mix of two saves.
// The file's lock (FileLock.h) is held from the read to the commit, so a second writer waits its turn
// and neither loses the other's keys.
//
//   settings::SettingsEdit edit(file);
//   edit.Set(section, "a", "1");
//   edit.Set(section, "b", "2");
//   if (!edit.Commit()) ...;  // say so
//
// Names, values and the file name follow WriteValue (SettingsFile.h).

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "settings/FileLock.h"
#include "settings/FileSystem.h"
#include "settings/FileSystemPath.h"
#include "settings/SettingsDocument.h"

namespace settings {

class SettingsEdit {
public:
    // Takes the lock and reads the file. A file name that names nothing, a lock not had in time, or a
    // file that exists but cannot be read leave the edit closed: every Set and Commit then fail. The
    // commit replaces the file through `files`.
    explicit SettingsEdit(std::string_view file, const FileSystem& files = SystemFiles());
    // A file the program found by itself, at exactly that path.
    explicit SettingsEdit(const FileSystemPath& file, const FileSystem& files = SystemFiles());
    ~SettingsEdit();
    SettingsEdit(const SettingsEdit&) = delete;
    SettingsEdit& operator=(const SettingsEdit&) = delete;

    bool IsOpen() const { return document_.has_value(); }

    // Writes key=value into the document in memory as WriteValue writes it into a file. False for an
    // empty section or key name, or a closed edit.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // Replaces the file once with every value set (nothing is written when nothing changed), then
    // releases the lock. False when the file could not be replaced; it then stays as it was.
    [[nodiscard]] bool Commit();

private:
    void Open(const std::filesystem::path& path);

    const FileSystem& files_;
    std::filesystem::path target_;
    std::unique_ptr<FileLock> lock_;
    std::optional<SettingsDocument> document_;
    bool existed_ = false;
    bool changed_ = false;
};

}  // namespace settings
