#pragma once
// Whole-file reads and crash-safe replacement. A replaced file is either the old one or the new one,
// never a mixture: the new bytes go to an unnamed file in the same folder, are flushed to disk, get
// a name beside the target and are renamed over it. A crash leaves no temporary file for good: the
// unnamed one vanishes with the process, and the named one (only between naming and renaming, or
// where the file system has no unnamed files) is removed by the next replacement of that target.

#include <filesystem>
#include <string>
#include <string_view>

#include "settings/FileSystem.h"

namespace settings {

enum class FileReadStatus { Read, Missing, Failed };

struct FileContents {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
};

// Failed covers a path that exists but cannot be read (a folder, a pipe, no permission).
FileContents ReadWholeFile(const std::filesystem::path& path);

// The file a replacement of `path` changes: the path itself, or where its symbolic link points.
// Empty when the link cannot be followed.
std::filesystem::path ReplacementTarget(const std::filesystem::path& path);

// Writes bytes as the file's new content, holding the file's lock (FileLock.h) meanwhile. The folder
// must exist. A symbolic link is followed, so the file it points to is replaced. An existing file
// keeps its permission bits; one the user may not write is not replaced. False on failure (the lock
// not had in time included), and then the old file (or its absence) is left exactly as it was. The
// temporary file is made, written, flushed and renamed through `files`.
[[nodiscard]] bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                         const FileSystem& files = SystemFiles());

// The same for a caller that already holds the lock of `target` (a ReplacementTarget).
[[nodiscard]] bool ReplaceLockedFile(const std::filesystem::path& target, std::string_view bytes,
                                     const FileSystem& files = SystemFiles());

}  // namespace settings
