/*
 * Builds the program's window with its handlers and measures how its thread fares while a
 * benchmark drives it. Text goes in through the window's model and presses go through its real
 * buttons, so a click runs the installed handler. Waiting for a run means spinning an event loop
 * whose timer both records gaps and asks whether the run is over. The application object made in
 * RunWindowBenchmarks has to exist before a window or a timer is built.
 */
#include "BenchWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <fstream>

#include "blog/BlogHandlers.h"
#include "collect/CollectHandlers.h"
#include "text/Cp936.h"
#include "text/EventHook.h"

namespace collectbench {
namespace {

// The field is passed with its colon. std::stod skips the blanks and stops before the unit, so
// "VmRSS: 20480 kB" gives 20480 / 1024 = 20. Zero when the field is not found.
double StatusFieldMiB(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024.0;
    }
    return 0;
}

}  // namespace

std::string Cp936(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

BenchWindow::BenchWindow(const app::BrowserFactory& makeBrowser)
    : session(new blog::BlogSession()), window(new app::MainWindow(form::NobodyToAsk(), makeBrowser)) {
    window->show();
    // The options are read through `this` when the handler asks for them, so a benchmark may set
    // them after construction.
    collect::InstallCollectHandlers(window->Model(), *session, [this] { return runOptions; });
    blog::InstallBlogHandlers(window->Model(), *session, {});
}

BenchWindow::~BenchWindow() {
    // The window goes first, since the handlers installed on its model refer to the session.
    delete window;
    delete session;
}

void BenchWindow::Type(form::ControlName control, std::string_view utf8) {
    Model().SetText(control, Cp936(utf8));
}

void BenchWindow::Click(std::string_view button) {
    qobject_cast<QPushButton*>(window->Control(button))->click();
}

struct StallWatch::Timer {
    QTimer timer;
};

StallWatch::StallWatch(std::chrono::milliseconds tick) : timer_(std::make_unique<Timer>()) {
    using Clock = std::chrono::steady_clock;
    timer_->timer.setTimerType(Qt::PreciseTimer);
    // `last` starts at construction, so a delay before the first tick counts too. With a tick of 2
    // ms, 9 ms between two ticks records a gap of 7 ms.
    QObject::connect(&timer_->timer, &QTimer::timeout, [this, tick, last = Clock::now()]() mutable {
        const auto now = Clock::now();
        const std::chrono::duration<double, std::milli> gap = now - last - tick;
        if (gap > longest_) longest_ = gap;
        last = now;
        if (onTick) onTick();
    });
    timer_->timer.start(tick);
}

StallWatch::~StallWatch() = default;

ServedRun ServeEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds tick) {
    ServedRun run;
    const auto start = std::chrono::steady_clock::now();
    QEventLoop loop;
    StallWatch watch(tick);
    watch.onTick = [&] {
        if (done()) loop.quit();
    };
    // Work already done skips the loop; otherwise the first tick that finds it done ends it.
    if (!done()) loop.exec();
    run.elapsed = std::chrono::steady_clock::now() - start;
    run.longestStall = watch.LongestStall();
    return run;
}

int RunWindowBenchmarks(int argc, char** argv) {
    QApplication application(argc, argv);
    text::InstallEventHook([] { QCoreApplication::processEvents(); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

double ResidentMiB() {
    return StatusFieldMiB("VmRSS:");
}
double PeakResidentMiB() {
    return StatusFieldMiB("VmHWM:");
}

}  // namespace collectbench
