/*
 * Keeps one stop flag under a mutex, with a condition variable that wakes a pausing worker once
 * the flag is set.
 */
#include "collect/BatchControl.h"

namespace collect {

void BatchControl::RequestStop() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    stopped_.notify_all();
}

bool BatchControl::StopRequested() const {
    std::lock_guard lock(mutex_);
    return stopRequested_;
}

void BatchControl::ClearStop() {
    std::lock_guard lock(mutex_);
    stopRequested_ = false;
}

bool BatchControl::WaitUnlessStopped(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    // The predicate is tested before sleeping, so a stop already set returns true at once.
    return stopped_.wait_for(lock, wait, [this] { return stopRequested_; });
}

}  // namespace collect
