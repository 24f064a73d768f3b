#include "settings/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace settings {

FileLock::FileLock(const std::filesystem::path& target) {
    std::filesystem::path lockFile = LockFileOf(target);
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return;
    // flock locks belong to the open file, so two threads of one process exclude each other too.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMilliseconds);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor of the open file releases the lock
}

std::filesystem::path FileLock::LockFileOf(const std::filesystem::path& target) {
    return target.parent_path() / ("." + target.filename().string() + ".lock");
}

}  // namespace settings
