#pragma once
// What the collect benchmarks share: the real window offscreen with the collect and blog handlers,
// typing, clicking, a watch on how long the window thread goes without serving events, and the
// process's memory.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/MainWindow.h"
#include "blog/BlogSession.h"
#include "collect/BatchPublisher.h"

namespace collectbench {

std::string Cp936(std::string_view utf8);

struct BenchWindow {
    // Without a browser the write page has an empty stand-in where the program has its editor.
    explicit BenchWindow(const app::BrowserFactory& makeBrowser = {});
    // Only once a run has ended: the worker uses both until then.
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;
    form::ControlModel& Model() { return window->Model(); }
    void Type(form::ControlName control, std::string_view utf8);
    void Click(std::string_view button);

    blog::BlogSession* session;
    app::MainWindow* window;
    // What each press of 按钮1 runs with.
    collect::BatchRunOptions runOptions;
};

// A timer ticking every `tick` on the window thread: the longest gap between two ticks beyond the tick
// itself is how long the window thread went without serving events while it runs.
class StallWatch {
public:
    explicit StallWatch(std::chrono::milliseconds tick = std::chrono::milliseconds(2));
    ~StallWatch();
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;
    // Runs on every tick after the gap is recorded.
    std::function<void()> onTick;
    std::chrono::duration<double, std::milli> LongestStall() const { return longest_; }

private:
    struct Timer;
    std::unique_ptr<Timer> timer_;
    std::chrono::duration<double, std::milli> longest_{};
};

// Serves window events until `done` holds.
struct ServedRun {
    std::chrono::duration<double> elapsed{};
    std::chrono::duration<double, std::milli> longestStall{};
};
ServedRun ServeEventsUntil(const std::function<bool()>& done,
                           std::chrono::milliseconds tick = std::chrono::milliseconds(2));

// Runs the benchmarks the command line names in an application whose window thread serves events inside
// long operations as the program's does, on the platform already chosen.
int RunWindowBenchmarks(int argc, char** argv);

// Resident memory now and at its peak, in MiB, as the kernel counts them for the process.
double ResidentMiB();
double PeakResidentMiB();

}  // namespace collectbench
