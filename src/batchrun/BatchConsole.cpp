/*
 * Stands in for the window during a batch run: form values stay in the in-memory model, while log
 * lines go to one stream and messages, questions and progress to the other. Both may be the same
 * terminal, so progressShown_ records whether an unfinished progress line has to be erased before
 * a log line is printed.
 */
#include "batchrun/BatchConsole.h"

#include <string>

#include "collect/CollectNames.h"
#include "text/Cp936.h"

namespace batchrun {
namespace {

std::string WithoutLineEnd(std::string_view programText) {
    // The callers add their own line break, so "done\r\n" becomes "done" here and no blank line
    // follows it.
    std::string line = text::Cp936ToUtf8(programText);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

std::atomic<int>& StopRequested() {
    static std::atomic<int> requested{0};
    return requested;
}

BatchConsole::BatchConsole(ConsoleStreams streams) : streams_(streams) {}

void BatchConsole::PrependText(form::ControlName name, std::string_view text) {
    MemoryControlModel::PrependText(name, text);
    if (name != collect::kLogBox) return;
    // The progress line is redrawn below the log line, never mixed into it.
    if (progressShown_) std::fputs("\r\033[K", streams_.err);
    progressShown_ = false;
    std::fprintf(streams_.out, "%s\n", WithoutLineEnd(text).c_str());
    std::fflush(streams_.out);
}

void BatchConsole::ShowMessage(std::string_view text, form::MessageIcon) {
    Say(WithoutLineEnd(text));
}

int BatchConsole::AskChoice(std::string_view text, const std::vector<std::string>&, int defaultChoice) {
    Say(WithoutLineEnd(text));
    return defaultChoice;
}

void BatchConsole::Say(std::string_view utf8Line) {
    std::fprintf(streams_.err, "quillmere-batch: %.*s\n", static_cast<int>(utf8Line.size()), utf8Line.data());
    std::fflush(streams_.err);
}

void BatchConsole::ShowProgress(const collect::BatchProgress& progress) {
    // Kept before the terminal check, so LastProgress is right even when nothing is drawn.
    progress_ = progress;
    if (!streams_.progress) return;
    if (progress.finished) {
        if (progressShown_) std::fputs("\r\033[K", streams_.err);
        progressShown_ = false;
    } else {
        // No line break is written, so the next report can overwrite this one in place.
        std::fprintf(streams_.err, "\r\033[K%s", text::Cp936ToUtf8(collect::ProgressText(progress)).c_str());
        progressShown_ = true;
    }
    std::fflush(streams_.err);
}

}  // namespace batchrun
