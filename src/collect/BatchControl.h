#pragma once
// What the user (or the batch runner) tells a running batch: stop after the article in hand. Shared
// by the thread that asks and the worker, which checks it between articles and while it pauses.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace collect {

class BatchControl {
public:
    void RequestStop();
    bool StopRequested() const;
    // Called as a run starts: a stop asked for before it does not end it.
    void ClearStop();
    // Waits for the time given, or until a stop is asked for; true when a stop was asked for.
    bool WaitUnlessStopped(std::chrono::milliseconds wait);

private:
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopRequested_ = false;  // guarded by mutex_
};

}  // namespace collect
