#pragma once
// The control model of a batch run without a window: the in-memory form, with the publishing log
// echoed as it grows. Each log line the batch writes goes to standard output in UTF-8, one line per
// article, and is counted by its opening word; a terminal on standard error also sees a progress
// line. After each article it waits the pause between articles, and ends the run when Ctrl-C came.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "form/MemoryControlModel.h"

namespace batchrun {

struct BatchCounts {
    int published = 0;
    int failed = 0;
    int skipped = 0;
    int Handled() const { return published + failed + skipped; }
};

struct ConsoleStreams {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool progress = false;  // standard error is a terminal
};

class BatchConsole : public form::MemoryControlModel {
public:
    explicit BatchConsole(ConsoleStreams streams);

    void PrependText(std::string_view name, std::string_view text) override;

    // Set before the batch starts: how many articles are queued, for the progress line.
    void SetQueued(int queued) { queued_ = queued; }
    void SetPauseSeconds(double seconds) { pauseSeconds_ = seconds; }
    // Runs after each article's line, when the run is to end there (Ctrl-C): it does not return.
    void SetStopHandler(std::function<void()> stop) { stop_ = std::move(stop); }

    BatchCounts Counts() const { return counts_; }
    // "本次完成：成功 n，失败 m，跳过 k，用时 s 秒", UTF-8.
    std::string SummaryLine() const;
    const ConsoleStreams& Streams() const { return streams_; }

private:
    void EchoLogLine(std::string_view programText);
    void Pause();

    ConsoleStreams streams_;
    BatchCounts counts_;
    int queued_ = 0;
    double pauseSeconds_ = 0;
    std::function<void()> stop_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

// Set by the Ctrl-C handler; the run looks at it between articles.
std::atomic<bool>& StopRequested();

}  // namespace batchrun
