#pragma once
// An advisory lock held around read, change and replace of a settings file, so that two windows (or
// two threads, or the window and the runner) writing one file take turns and neither loses the
// other's keys. Readers take no lock: a replacement is a rename, so a reader sees the old file or the
// new one.

#include <filesystem>

namespace settings {

class FileLock {
public:
    // Waits for the lock on `target` at most kLockWait; IsHeld() says whether it was had. A target
    // whose folder does not exist is never held.
    explicit FileLock(const std::filesystem::path& target);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool IsHeld() const { return fd_ >= 0; }

    // The file locked for `target`: in the user's lock folder, never beside the target, as the target
    // may be any file of the user's (an exported rule). It is named by a hash of the target's full
    // path, so every spelling of one target locks one file, and it stays: removing it would let two
    // writers lock two files.
    static std::filesystem::path LockFileOf(const std::filesystem::path& target);

private:
    int fd_ = -1;
};

// A writer that cannot have the lock within this time fails as a failed write does.
inline constexpr int kLockWaitMilliseconds = 3000;

}  // namespace settings
