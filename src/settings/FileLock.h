#pragma once
// An advisory lock on a lock file beside a settings file, held around read, change and replace, so
// that two windows (or two threads) writing one file take turns and neither loses the other's keys.
// Readers take no lock: a replacement is a rename, so a reader sees the old file or the new one.

#include <filesystem>

namespace settings {

class FileLock {
public:
    // Waits for the lock on `target` at most kLockWait; IsHeld() says whether it was had. The lock
    // file ".<name>.lock" stays beside the target: removing it would let two writers lock two files.
    explicit FileLock(const std::filesystem::path& target);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool IsHeld() const { return fd_ >= 0; }

    static std::filesystem::path LockFileOf(const std::filesystem::path& target);

private:
    int fd_ = -1;
};

// A writer that cannot have the lock within this time fails as a failed write does.
inline constexpr int kLockWaitMilliseconds = 3000;

}  // namespace settings
