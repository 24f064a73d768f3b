#pragma once
// One batch at a time for one blog and one rule: a second run started while the first still works
// (a slow morning, a timer and a hand started together) would publish the same articles again.
// The lock is an advisory lock on a file in the program's data folder; the system drops it when the
// process ends, however it ends, so a crashed run never leaves a stale lock behind.

#include <string>
#include <string_view>

namespace batchrun {

class BatchLock {
public:
    BatchLock() = default;
    BatchLock(const BatchLock&) = delete;
    BatchLock& operator=(const BatchLock&) = delete;
    ~BatchLock();

    // Takes the lock of the blog and rule without waiting. False when another process holds it or the
    // lock file cannot be made; error then says which, in UTF-8.
    bool TryTake(std::string_view blogAddress, std::string_view ruleIdentity, std::string& error);

    // The file that stands for the blog and rule, below the folder.
    static std::string LockFilePath(const std::string& folder, std::string_view blogAddress,
                                    std::string_view ruleIdentity);

private:
    int descriptor_ = -1;
};

}  // namespace batchrun
