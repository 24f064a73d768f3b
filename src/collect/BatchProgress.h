#pragma once
// How far a batch run has come, for whoever shows it: the window's progress strip, the batch runner's
// output. The worker reports it at the start, after every address and at the end of a run.

#include <chrono>
#include <string>

namespace collect {

struct BatchProgress {
    int total = 0;      // addresses in the queue when the run started
    int succeeded = 0;  // saved by the blog
    int failed = 0;     // not posted, or refused by the blog
    int skipped = 0;    // published before, in this run or an earlier one
    bool finished = false;
    // Nothing was published: the run could not start (the blog's lock was held, the history could not
    // be trusted and the user chose not to go on, the blog's API turned down the first save).
    bool refused = false;
    bool historyFailed = false;  // the history stopped taking rows: the run ended early
    bool stopped = false;        // the run ended at a stop: Unhandled() addresses were not handled

    int Handled() const { return succeeded + failed + skipped; }
    int Unhandled() const { return total - Handled(); }
};

// "已发布 12/40，失败 1，跳过 2" in program text.
std::string ProgressText(const BatchProgress& progress);

// "本次完成：成功 n，失败 m，跳过 k，用时 …" and CR LF, in program text; for a stopped run
// "已停止：成功 n，失败 m，跳过 k，未处理 j，用时 …".
std::string SummaryLine(const BatchProgress& progress, std::chrono::milliseconds elapsed);

// "8秒", "2分5秒", "1小时0分3秒" in program text; below ten seconds with one decimal ("0.4秒").
std::string ElapsedText(std::chrono::milliseconds elapsed);

}  // namespace collect
