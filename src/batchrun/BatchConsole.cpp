#include "batchrun/BatchConsole.h"

#include <thread>

#include "collect/BatchMessages.h"
#include "collect/CollectNames.h"
#include "text/Cp936.h"

namespace batchrun {
namespace {

constexpr std::chrono::milliseconds kStopLookInterval{100};

}  // namespace

std::atomic<bool>& StopRequested() {
    static std::atomic<bool> requested{false};
    return requested;
}

BatchConsole::BatchConsole(ConsoleStreams streams) : streams_(streams) {}

void BatchConsole::PrependText(std::string_view name, std::string_view text) {
    MemoryControlModel::PrependText(name, text);
    if (name != collect::kLogBox) return;
    EchoLogLine(text);
    if (StopRequested() && stop_) stop_();
    Pause();
    if (StopRequested() && stop_) stop_();
}

void BatchConsole::EchoLogLine(std::string_view programText) {
    std::string line = text::Cp936ToUtf8(programText);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.starts_with(collect::kLogSucceeded)) {
        ++counts_.published;
    } else if (line.starts_with(collect::kLogSkipped)) {
        ++counts_.skipped;
    } else if (line.starts_with(collect::kLogFailed)) {
        ++counts_.failed;
    } else {
        // Not an article's line (a note of the run itself): shown, not counted.
        std::fprintf(streams_.out, "%s\n", line.c_str());
        std::fflush(streams_.out);
        return;
    }
    if (streams_.progress) std::fputs("\r\033[K", streams_.err);
    std::fprintf(streams_.out, "%s\n", line.c_str());
    std::fflush(streams_.out);
    if (streams_.progress) {
        std::fprintf(streams_.err, "已处理 %d/%d（成功 %d，失败 %d，跳过 %d）", counts_.Handled(), queued_,
                     counts_.published, counts_.failed, counts_.skipped);
        std::fflush(streams_.err);
    }
}

void BatchConsole::Pause() {
    if (pauseSeconds_ <= 0 || counts_.Handled() >= queued_) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(pauseSeconds_);
    while (!StopRequested() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(kStopLookInterval);
}

std::string BatchConsole::SummaryLine() const {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_).count();
    return "本次完成：成功 " + std::to_string(counts_.published) + "，失败 " +
           std::to_string(counts_.failed) + "，跳过 " + std::to_string(counts_.skipped) + "，用时 " +
           std::to_string(seconds) + " 秒";
}

}  // namespace batchrun
