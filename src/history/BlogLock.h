#pragma once
// One publishing run per blog at a time, whoever runs it: the window's batch and quillmere-batch take
// the same lock, so two runs can never post the same articles side by side, whichever rule file,
// spelling of the address or program each came from. The lock is an advisory lock on a file named
// after the blog's key in the user's data folder, beside the history; the system drops it when the process
// ends, however it ends, so a crashed run never leaves a stale lock behind. The holder writes who it is into
// the file, so that a run turned away can say whom it waits for.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "text/Clock.h"

namespace history {

class BlogLock {
public:
    // The holder's start is said in the clock's local time; the clock must outlive the lock. Where no
    // home folder is known, the lock file goes below `dataFolder` (the program's data folder).
    explicit BlogLock(const text::Clock& clock = text::SystemClock(), std::filesystem::path dataFolder = {})
        : clock_(clock), dataFolder_(std::move(dataFolder)) {}
    BlogLock(const BlogLock&) = delete;
    BlogLock& operator=(const BlogLock&) = delete;
    ~BlogLock();

    enum class Outcome {
        Taken,
        Held,    // another run holds it: Holder() says who
        Failed,  // no lock file could be made or locked: Error() says which
    };

    // Takes the blog's lock without waiting. `who` (UTF-8) describes this run to a run turned away:
    // "quillmere-batch，规则 新闻"; the process number and the time are added.
    Outcome TryTake(std::string_view siteAddress, std::string_view who);
    // As TryTake, trying again until it is had, `wait` has passed or keepWaiting() says no (a stop);
    // a negative wait has no end.
    Outcome Take(std::string_view siteAddress, std::string_view who, std::chrono::milliseconds wait,
                 const std::function<bool()>& keepWaiting = {});
    bool IsHeld() const { return descriptor_ >= 0; }
    // Lets another run have it; the destructor does the same.
    void Release();

    // UTF-8: what the holder wrote, "未知" when it wrote nothing (yet).
    const std::string& Holder() const { return holder_; }
    // UTF-8: the lock file and what went wrong with it.
    const std::string& Error() const { return error_; }

    // The file that stands for the blog, below the folder.
    static std::string LockFilePath(const std::string& folder, std::string_view siteAddress);

private:
    const text::Clock& clock_;
    std::filesystem::path dataFolder_;
    int descriptor_ = -1;
    std::string holder_;
    std::string error_;
};

// "另一次发布正在向此博客进行（holder）", UTF-8.
std::string HeldMessage(const BlogLock& lock);

}  // namespace history
