#pragma once
// The control model of a batch run without a window: the in-memory form, with what the window would
// show sent to the terminal instead. Each line the batch writes into the publishing log goes to
// standard output in UTF-8 as it is written (one per article, then the run's summary); a message box
// goes to standard error; progress shows on standard error when that is a terminal.

#include <atomic>
#include <cstdio>
#include <string_view>

#include "collect/BatchProgress.h"
#include "form/MemoryControlModel.h"

namespace batchrun {

struct ConsoleStreams {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool progress = false;  // standard error is a terminal
};

class BatchConsole : public form::MemoryControlModel {
public:
    explicit BatchConsole(ConsoleStreams streams);

    void PrependText(form::ControlName name, std::string_view text) override;
    void ShowMessage(std::string_view text, form::MessageIcon icon) override;
    // No one to answer: the question goes to standard error and the default is taken.
    int AskChoice(std::string_view text, const std::vector<std::string>& choices, int defaultChoice) override;
    // One line of the runner's own on standard error, in UTF-8.
    void Say(std::string_view utf8Line);

    // What the run reports after each article; the last report is the run's outcome.
    void ShowProgress(const collect::BatchProgress& progress);
    collect::BatchProgress LastProgress() const { return progress_; }

    const ConsoleStreams& Streams() const { return streams_; }

private:
    ConsoleStreams streams_;
    collect::BatchProgress progress_;  // written on the run's thread only
    bool progressShown_ = false;
};

// The signal that asked the run to stop (SIGINT for Ctrl-C, SIGTERM from a timer's stop), 0 while
// none did; set by the signal handler, looked at between articles.
std::atomic<int>& StopRequested();

}  // namespace batchrun
