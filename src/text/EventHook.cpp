#include "text/EventHook.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace text {
namespace {

// Short enough that the window stays responsive, long enough not to spin.
constexpr std::chrono::milliseconds kServeInterval{5};

struct Hook {
    std::mutex mutex;
    std::shared_ptr<const std::function<void()>> serve;  // guarded by mutex
    std::thread::id windowThread;                        // guarded by mutex
};

Hook& TheHook() {
    static Hook hook;
    return hook;
}

// The hook to run on this thread, or null when this is not the window thread.
std::shared_ptr<const std::function<void()>> HookForThisThread() {
    Hook& hook = TheHook();
    std::lock_guard lock(hook.mutex);
    if (!hook.serve || hook.windowThread != std::this_thread::get_id()) return nullptr;
    return hook.serve;
}

}  // namespace

void InstallEventHook(std::function<void()> serveEvents) {
    Hook& hook = TheHook();
    std::lock_guard lock(hook.mutex);
    if (serveEvents) {
        hook.serve = std::make_shared<const std::function<void()>>(std::move(serveEvents));
        hook.windowThread = std::this_thread::get_id();
    } else {
        hook.serve.reset();
        hook.windowThread = std::thread::id();
    }
}

void ServeWindowEvents() {
    // Run outside the lock: the events served may install the hook again or pause themselves.
    if (const auto serve = HookForThisThread()) (*serve)();
}

void PauseServingEvents(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
    if (!HookForThisThread()) {
        std::this_thread::sleep_until(deadline);
        return;
    }
    for (;;) {
        ServeWindowEvents();
        const auto now = Clock::now();
        if (now >= deadline) return;
        std::this_thread::sleep_for(std::min<Clock::duration>(kServeInterval, deadline - now));
    }
}

}  // namespace text
