#include "settings/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <system_error>

#include "settings/FileLock.h"

namespace settings {

namespace {

// -1 when no fault is set; otherwise the ReplaceStep that fails.
std::atomic<int> g_faultStep{-1};
std::atomic<bool> g_unnamedAllowed{true};

bool FaultAt(ReplaceStep step) {
    return g_faultStep.load() == static_cast<int>(step);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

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
// stale one replaced). The creation mode 0666 lets the umask decide the permissions of a new file.
int CreateTemporary(const std::filesystem::path& folder, const std::filesystem::path& named, bool tryUnnamed,
                    bool& unnamed) {
    unnamed = false;
    if (tryUnnamed) {
        int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            unnamed = true;
            return fd;
        }
    }
    ::unlink(named.c_str());
    return ::open(named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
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

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path target = ReplacementTarget(path);
    if (target.empty()) return false;
    FileLock lock(target);
    return lock.IsHeld() && ReplaceLockedFile(target, bytes);
}

bool ReplaceLockedFile(const std::filesystem::path& target, std::string_view bytes) {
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
    for (bool tryUnnamed : {g_unnamedAllowed.load(), false}) {
        bool unnamed = false;
        int fd =
            FaultAt(ReplaceStep::CreateTemporary) ? -1 : CreateTemporary(folder, named, tryUnnamed, unnamed);
        if (fd < 0) return false;

        bool ok = false;
        if (FaultAt(ReplaceStep::Write)) {
            // The simulated full disk takes half of the bytes before it refuses more.
            WriteAll(fd, bytes.substr(0, bytes.size() / 2));
        } else {
            ok = WriteAll(fd, bytes);
        }
        if (ok && hadFile) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
        ok = ok && !FaultAt(ReplaceStep::Flush) && ::fsync(fd) == 0;
        if (ok && unnamed && !NameUnnamed(fd, named)) {
            ::close(fd);
            continue;
        }
        ok = (::close(fd) == 0) && ok;
        ok = ok && !FaultAt(ReplaceStep::Rename) && ::rename(named.c_str(), target.c_str()) == 0;
        if (!ok) {
            ::unlink(named.c_str());
            return false;
        }
        FlushFolder(folder);
        return true;
    }
    return false;
}

void SetReplaceFaultForTesting(std::optional<ReplaceStep> failingStep) {
    g_faultStep.store(failingStep ? static_cast<int>(*failingStep) : -1);
}

void SetUnnamedTemporariesForTesting(bool allowed) {
    g_unnamedAllowed.store(allowed);
}

}  // namespace settings
