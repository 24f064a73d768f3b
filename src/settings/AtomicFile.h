#pragma once
// Whole-file reads and crash-safe replacement. A replaced file is either the old one or the new one,
// never a mixture: the new bytes go to a file beside it, are flushed to disk, then renamed over it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace settings {

enum class FileReadStatus { Read, Missing, Failed };

struct FileContents {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
};

// Failed covers a path that exists but cannot be read (a folder, a pipe, no permission).
FileContents ReadWholeFile(const std::filesystem::path& path);

// Writes bytes as the file's new content. The folder must exist. A symbolic link is followed, so the
// file it points to is replaced. An existing file keeps its permission bits; one the user may not
// write is not replaced. False on failure, and then the old file (or its absence) is left exactly
// as it was.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Test seam: makes one step of the next replacements fail as a full disk or a crash would.
enum class ReplaceStep { CreateTemporary, Write, Flush, Rename };
void SetReplaceFaultForTesting(std::optional<ReplaceStep> failingStep);

}  // namespace settings
