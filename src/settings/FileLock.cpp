#include "settings/FileLock.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>
#include <thread>

#include "settings/Folders.h"

namespace settings {
namespace {

constexpr size_t kNameHashBytes = 16;

std::filesystem::path LockFolder() {
    const std::filesystem::path home = HomeFolder();
    if (home.empty()) return {};
    return home / ".cache" / "Quillmere" / "locks";
}

// The target with its folders' links resolved, so two spellings of one file give one name.
std::string FullPath(const std::filesystem::path& target) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(target, error).lexically_normal();
    std::filesystem::path full = std::filesystem::weakly_canonical(absolute, error);
    return (error ? absolute : full).string();
}

std::string NameHash(const std::string& text) {
    static const bool ready = sodium_init() >= 0;
    if (!ready) return {};
    std::array<unsigned char, kNameHashBytes> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    std::array<char, kNameHashBytes * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
    return hex.data();
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& target) {
    std::filesystem::path lockFile = LockFileOf(target);
    if (lockFile.empty()) return;
    // No write can land in a folder that is not there, so such a target is never locked.
    std::error_code error;
    std::filesystem::path folder = target.parent_path();
    if (!std::filesystem::is_directory(folder.empty() ? "." : folder, error)) return;
    std::filesystem::create_directories(lockFile.parent_path(), error);
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
    const std::filesystem::path folder = LockFolder();
    const std::string name = NameHash(FullPath(target));
    if (folder.empty() || name.empty()) return {};
    return folder / (name + ".lock");
}

}  // namespace settings
