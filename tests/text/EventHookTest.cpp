/*
 * Checks that an installed hook runs when events are served, directly or during a pause, but only
 * on the thread that installed it. The hook outlives a single call and is shared by the tests, so
 * each test installs its own and the fixture removes it afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "text/EventHook.h"

namespace text {
namespace {

class EventHookTest : public ::testing::Test {
protected:
    // The hook captures the fixture; left installed, it would count into a destroyed object.
    void TearDown() override { InstallEventHook(nullptr); }
    // Atomic, because a hook wrongly run on a worker thread would count from there.
    std::atomic<int> served{0};
    void Install() {
        InstallEventHook([this] { ++served; });
    }
};

TEST_F(EventHookTest, NothingRunsBeforeInstallation) {
    ServeWindowEvents();
    PauseServingEvents(1);
    EXPECT_EQ(served, 0);
}

TEST_F(EventHookTest, RunsOnTheInstallingThreadOnly) {
    Install();
    ServeWindowEvents();
    EXPECT_EQ(served, 1);
    std::thread worker([] {
        ServeWindowEvents();
        PauseServingEvents(20);
    });
    worker.join();
    EXPECT_EQ(served, 1);
}

TEST_F(EventHookTest, EmptyHookUninstalls) {
    Install();
    InstallEventHook(nullptr);
    ServeWindowEvents();
    EXPECT_EQ(served, 0);
}

TEST_F(EventHookTest, PauseServesEventsUntilTheTimeIsUp) {
    Install();
    const auto start = std::chrono::steady_clock::now();
    PauseServingEvents(60);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Only the lower bound is checked, as a busy machine may take longer.
    EXPECT_GE(elapsed, std::chrono::milliseconds(60));
    EXPECT_GE(served, 3);  // served again and again, not once at the end
}

TEST_F(EventHookTest, PauseOffTheWindowThreadSleeps) {
    Install();
    std::chrono::steady_clock::duration elapsed{};
    std::thread worker([&elapsed] {
        const auto start = std::chrono::steady_clock::now();
        PauseServingEvents(30);
        elapsed = std::chrono::steady_clock::now() - start;
    });
    worker.join();
    // The worker wrote elapsed, and join orders that write before this read, so it needs no lock.
    EXPECT_GE(elapsed, std::chrono::milliseconds(30));
    EXPECT_EQ(served, 0);
}

TEST_F(EventHookTest, HookMayPauseItself) {
    int depth = 0;
    InstallEventHook([&] {
        ++served;
        // Only the outermost run pauses. The count rises before the pause, so the runs served
        // inside it skip this branch and the recursion ends at one level. The outer run and at
        // least one inner run give the 2 expected below.
        if (depth++ == 0) PauseServingEvents(10);
    });
    ServeWindowEvents();
    EXPECT_GE(served, 2);
}

}  // namespace
}  // namespace text
