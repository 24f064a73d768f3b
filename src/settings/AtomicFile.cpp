#include "settings/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <system_error>

#include "settings/FileLock.h"

namespace settings {

namespace {

// One temporary name per target, so that the next replacement (which holds the same lock) finds and
// removes what a crash left. The name is a hash of the target's: short enough for any file name.
std::filesystem::path TemporaryOf(const std::filesystem::path& target) {
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    for (unsigned char c : target.filename().string()) hash = (hash ^ c) * 1099511628211ULL;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = ".quillmere-";
    for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 0xF];
    return target.parent_path() / (name + ".tmp");
}

// Earlier versions named their temporaries ".quillmere-" and ten random letters or digits, and an
// interrupted replacement left one for good.
bool IsOldTemporaryName(const std::string& name) {
    constexpr std::string_view kPrefix = ".quillmere-", kSuffix = ".tmp";
    if (name.size() != kPrefix.size() + 10 + kSuffix.size()) return false;
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
    for (std::size_t i = kPrefix.size(); i < kPrefix.size() + 10; ++i) {
        char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Leftovers of earlier versions only: once a folder was swept in this process, no new ones appear.
void RemoveOldTemporaries(const std::filesystem::path& folder) {
    static std::mutex sweptMutex;
    static std::set<std::filesystem::path> swept;  // guarded by sweptMutex
    {
        std::lock_guard lock(sweptMutex);
        if (!swept.insert(folder).second) return;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (IsOldTemporaryName(entry.path().filename().string()))
            std::filesystem::remove(entry.path(), error);
    }
}

// An unnamed file in the folder where the file system offers them, else the named temporary (a
// stale one replaced).
int CreateTemporary(const FileSystem& files, const std::filesystem::path& folder,
                    const std::filesystem::path& named, bool tryUnnamed, bool& unnamed) {
    unnamed = false;
    if (tryUnnamed) {
        int fd = files.OpenUnnamed(folder);
        if (fd >= 0) {
            unnamed = true;
            return fd;
        }
    }
    ::unlink(named.c_str());
    return files.CreateNamed(named);
}

bool NameUnnamed(int fd, const std::filesystem::path& named) {
    ::unlink(named.c_str());
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

void FlushFolder(const std::filesystem::path& folder) {
    // Makes the rename itself durable; a failure here cannot undo it, so it is not reported.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileContents ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return {FileReadStatus::Missing, {}};
    // Only regular files: a folder cannot be read, and a pipe or device could block for ever.
    if (error || status.type() != std::filesystem::file_type::regular) return {FileReadStatus::Failed, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {FileReadStatus::Failed, {}};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {FileReadStatus::Failed, {}};
    return {FileReadStatus::Read, std::move(bytes)};
}

std::filesystem::path ReplacementTarget(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::path() : target;
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const FileSystem& files) {
    std::filesystem::path target = ReplacementTarget(path);
    if (target.empty()) return false;
    FileLock lock(target);
    return lock.IsHeld() && ReplaceLockedFile(target, bytes, files);
}

bool ReplaceLockedFile(const std::filesystem::path& target, std::string_view bytes, const FileSystem& files) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

    struct stat existing {};
    bool hadFile = ::stat(target.c_str(), &existing) == 0;
    if (hadFile && !S_ISREG(existing.st_mode)) return false;
    // The rename needs only the folder's permission; a file the user may not write stays as it is.
    if (hadFile && ::access(target.c_str(), W_OK) != 0) return false;

    RemoveOldTemporaries(folder);
    const std::filesystem::path named = TemporaryOf(folder / target.filename());
    // Where an unnamed file cannot be given its name (no /proc), the named temporary is used.
    for (bool tryUnnamed : {true, false}) {
        bool unnamed = false;
        int fd = CreateTemporary(files, folder, named, tryUnnamed, unnamed);
        if (fd < 0) return false;

        bool ok = files.Write(fd, bytes);
        if (ok && hadFile) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
        ok = ok && files.Flush(fd);
        if (ok && unnamed && !NameUnnamed(fd, named)) {
            ::close(fd);
            continue;
        }
        ok = (::close(fd) == 0) && ok;
        ok = ok && files.Rename(named, target);
        if (!ok) {
            ::unlink(named.c_str());
            return false;
        }
        FlushFolder(folder);
        return true;
    }
    return false;
}

}  // namespace settings
