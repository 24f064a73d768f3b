// The list button on the X display in DISPLAY, where painting costs what it costs the user: from the
// press until the filled list is painted and on the display, and the longest the window thread went
// without serving events meanwhile. Skips with a message when there is no display (run it under
// xvfb-run -a).
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "../collect/BenchPages.h"
#include "../collect/BenchWindow.h"
#include "app/ProcessState.h"
#include "editor/BrowserEnvironment.h"
#include "form/ControlTable.h"
#include "support/FakeSourceSite.h"

namespace listbench {
namespace {

using collectbench::BenchWindow;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Notes the first paint of the list's rows once it holds `rows` of them.
class FilledPaintWatch : public QObject {
public:
    FilledPaintWatch(QAbstractScrollArea* list, int rows, std::function<int()> rowCount)
        : list_(list), rows_(rows), rowCount_(std::move(rowCount)) {
        list_->viewport()->installEventFilter(this);
    }
    ~FilledPaintWatch() override { list_->viewport()->removeEventFilter(this); }
    bool Seen() const { return seen_; }
    Clock::time_point When() const { return when_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && rowCount_() == rows_) {
            seen_ = true;
            when_ = Clock::now();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractScrollArea* list_;
    int rows_;
    std::function<int()> rowCount_;
    bool seen_ = false;
    Clock::time_point when_{};
};

// Serves events until nothing has been waiting for `quiet`: the window stands painted.
void Settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(100)) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < quiet.count()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A pixel read back from the display: the server has done every drawing request sent before it.
void RoundTrip(QWidget* window) {
    benchmark::DoNotOptimize(window->screen()->grabWindow(window->winId(), 0, 0, 1, 1));
}

// 按钮3 over a list page of `range(0)` articles and `range(1)` bytes, the collect page in view.
void BM_ListButtonPainted(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    testsupport::FakeSourceSite site;
    site.SetPage("/list.html", collectbench::ListPage(rows, static_cast<std::size_t>(state.range(1))));
    // With the editor's web view, as in the program: the toolkit then draws the whole window another way.
    BenchWindow w(app::MakeEditorBrowser());
    w.Model().SetCurrentPage(form::kCollectPage);
    w.Type("编辑框9", site.Url("/list.html"));
    w.Type("编辑框8", collectbench::kListTitlePattern);
    w.Type("编辑框12", collectbench::kListAddressPattern);
    auto* list = qobject_cast<QAbstractScrollArea*>(w.window->Control("超级列表框1"));
    if (!list) {
        state.SkipWithError("no list");
        return;
    }
    Settle(std::chrono::milliseconds(500));
    double longestStall = 0;
    double paintStarted = 0;
    for (auto _ : state) {
        w.Model().DeleteAllRows("超级列表框1");
        Settle();
        FilledPaintWatch painted(list, rows, [&] { return w.Model().RowCount("超级列表框1"); });
        collectbench::StallWatch watch;
        const auto pressed = Clock::now();
        w.Click("按钮3");
        while (!painted.Seen() && Milliseconds(Clock::now() - pressed).count() < 10'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        RoundTrip(w.window);
        const Milliseconds elapsed = Clock::now() - pressed;
        state.SetIterationTime(elapsed.count() / 1000);
        longestStall = std::max(longestStall, watch.LongestStall().count());
        paintStarted = std::max(paintStarted, Milliseconds(painted.When() - pressed).count());
        if (!painted.Seen()) state.SkipWithError("the filled list was never painted");
    }
    // What the display shows at the end, to look at: QUILLMERE_BENCH_SCREENSHOT=/path/to/file.png.
    if (const char* screenshot = std::getenv("QUILLMERE_BENCH_SCREENSHOT"))
        w.window->screen()->grabWindow(w.window->winId()).save(QString::fromLocal8Bit(screenshot));
    state.counters["rows"] = w.Model().RowCount("超级列表框1");
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["worst_paint_start_ms"] = paintStarted;
}
BENCHMARK(BM_ListButtonPainted)
    ->ArgNames({"rows", "bytes"})
    ->Args({500, 100 * 1024})
    ->Args({5000, 1024 * 1024})
    ->Args({50000, 10 * 1024 * 1024})
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace listbench

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::puts("bench_window: no X display in DISPLAY, nothing measured (run it under xvfb-run -a)");
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    editor::PrepareBrowserEnvironment({.diagnostics = false});
    return collectbench::RunWindowBenchmarks(argc, argv);
}
