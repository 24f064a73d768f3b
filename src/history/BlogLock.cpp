#include "history/BlogLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "form/DataDirectory.h"
#include "history/BlogKey.h"
#include "text/Cp936.h"
#include "text/DateTimeText.h"

namespace history {
namespace {

// Longer than any description a run writes; the rest of a larger file is not read.
constexpr size_t kLongestHolder = 1024;
constexpr std::chrono::milliseconds kRetryEvery{200};

// A stable name for any blog key: FNV-1a, which is not meant to be secret, only to give the same file
// for the same blog in every run and every build.
std::uint64_t NameHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string ReadHolder(int descriptor) {
    std::string text(kLongestHolder, '\0');
    const ssize_t got = ::pread(descriptor, text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text.empty() ? "未知" : text;
}

void WriteHolder(int descriptor, std::string_view who, const text::Clock& clock) {
    const std::string text = std::string(who) + (who.empty() ? "" : "，") + "进程 " +
                             std::to_string(::getpid()) + "，" +
                             text::Cp936ToUtf8(text::DateTimeText(clock.LocalNow(), "-", ":", 3)) + " 开始\n";
    if (::ftruncate(descriptor, 0) != 0) return;
    // A short write only shortens what a run turned away is told.
    [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, text.data(), text.size(), 0);
}

}  // namespace

BlogLock::~BlogLock() {
    Release();
}

void BlogLock::Release() {
    if (descriptor_ < 0) return;
    // Emptied while still held: the next run turned away must not name this one.
    [[maybe_unused]] const int emptied = ::ftruncate(descriptor_, 0);
    ::close(descriptor_);
    descriptor_ = -1;
}

std::string BlogLock::LockFilePath(const std::string& folder, std::string_view siteAddress) {
    char name[32];
    std::snprintf(name, sizeof name, "blog-%016llx.lock",
                  static_cast<unsigned long long>(NameHash(text::Cp936ToUtf8(BlogKey(siteAddress)))));
    return folder + "/locks/" + name;
}

BlogLock::Outcome BlogLock::TryTake(std::string_view siteAddress, std::string_view who) {
    if (descriptor_ >= 0) return Outcome::Taken;
    // Beside the history rather than the program: every copy of the program the user runs shares it.
    std::string folder = form::UserDataFolder();
    if (folder.empty()) folder = dataFolder_.string();
    // Never the root's "/locks": with neither folder known there is no place for the lock.
    if (folder.empty()) {
        error_ = "无法建立锁文件 (cannot make the lock file): 没有数据文件夹 (no data folder)";
        return Outcome::Failed;
    }
    const std::string path = LockFilePath(folder, siteAddress);
    std::error_code folderError;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), folderError);
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        error_ = "无法建立锁文件 (cannot make the lock file): " + path;
        return Outcome::Failed;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        if (held) holder_ = ReadHolder(descriptor);
        ::close(descriptor);
        if (held) return Outcome::Held;
        error_ = "无法锁定锁文件 (cannot lock the lock file): " + path;
        return Outcome::Failed;
    }
    descriptor_ = descriptor;
    WriteHolder(descriptor_, who, clock_);
    return Outcome::Taken;
}

BlogLock::Outcome BlogLock::Take(std::string_view siteAddress, std::string_view who,
                                 std::chrono::milliseconds wait, const std::function<bool()>& keepWaiting) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const Outcome outcome = TryTake(siteAddress, who);
        if (outcome != Outcome::Held) return outcome;
        if (wait.count() >= 0 && std::chrono::steady_clock::now() + kRetryEvery > until) return outcome;
        if (keepWaiting && !keepWaiting()) return outcome;
        std::this_thread::sleep_for(kRetryEvery);
    }
}

std::string HeldMessage(const BlogLock& lock) {
    return "另一次发布正在向此博客进行（" + lock.Holder() + "）";
}

}  // namespace history
