/*
 * Turns a blog address and a rule identity into the name of one lock file and holds a non-blocking
 * flock on it. TryTake gets the path from LockFilePath, opens the file and keeps the descriptor
 * only when the lock is won; the destructor closes it, which gives the lock up. The file stays on
 * disk afterwards, since the lock and not the file's presence marks a running batch.
 */
#include "batchrun/BatchLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "form/DataDirectory.h"

namespace batchrun {
namespace {

// A stable name for any blog address and rule: FNV-1a, which is not meant to be secret, only to
// give the same file for the same pair in every run and every build.
std::uint64_t NameHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

BatchLock::~BatchLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::string BatchLock::LockFilePath(const std::string& folder, std::string_view blogAddress,
                                    std::string_view ruleIdentity) {
    // An address typed with and without its closing slash must give the same lock.
    std::string key(blogAddress);
    while (!key.empty() && key.back() == '/') key.pop_back();
    // The zero byte keeps the two parts distinct: "ab" with "c" and "a" with "bc" would otherwise
    // join into the same key.
    key.append(1, '\0').append(ruleIdentity);
    char name[32];
    std::snprintf(name, sizeof name, "batch-%016llx.lock", static_cast<unsigned long long>(NameHash(key)));
    return folder + "/locks/" + name;
}

bool BatchLock::TryTake(std::string_view blogAddress, std::string_view ruleIdentity, std::string& error) {
    const std::string path = LockFilePath(form::DataDirectory(), blogAddress, ruleIdentity);
    std::error_code folderError;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), folderError);
    descriptor_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor_ < 0) {
        error = "无法建立锁文件 (cannot make the lock file): " + path;
        return false;
    }
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before the close below, which may change it.
        const bool held = errno == EWOULDBLOCK;
        ::close(descriptor_);
        descriptor_ = -1;
        error =
            held ? "同一博客和规则的另一次运行尚未结束，本次不运行 (another run for the same blog and rule "
                   "is still working; this one does not start): " +
                       path
                 : "无法锁定锁文件 (cannot lock the lock file): " + path;
        return false;
    }
    return true;
}

}  // namespace batchrun
