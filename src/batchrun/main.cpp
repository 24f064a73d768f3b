// quillmere-batch: one collection by one rule, published without a window (for timers and cron).
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "batchrun/BatchConsole.h"
#include "batchrun/BatchOptions.h"
#include "batchrun/BatchRun.h"
#include "batchrun/CoreDumps.h"

namespace {

// The first Ctrl-C (or stop of the timer's service) lets the article in hand finish; a second one
// ends the process at once, as the default action would.
void OnStopSignal(int signalNumber) {
    batchrun::StopRequested() = signalNumber;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signalNumber, &fallback, nullptr);
}

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    // First of all, before any password can be read: the whole life of the process.
    const bool undumpable = batchrun::KeepOutOfCoreDumps();
    // Read unbuffered: stdio's buffer would keep a copy of a password typed there that nothing wipes.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const batchrun::ParsedOptions parsed = batchrun::ParseBatchOptions(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "quillmere-batch: %s\n用 --help 查看用法 (see --help)\n", parsed.error.c_str());
        return batchrun::kExitCouldNotStart;
    }
    if (!undumpable)
        std::fputs(
            "quillmere-batch: 无法禁止核心转储，密码可能出现在核心转储中 (cannot keep the password out of "
            "core dumps)\n",
            stderr);
    InstallStopHandlers();
    batchrun::BatchConsole console({.out = stdout, .err = stderr, .progress = ::isatty(STDERR_FILENO) == 1});
    return batchrun::RunBatch(
        *parsed.options, console,
        {.passwordStream = stdin, .clock = &text::SystemClock(), .folders = form::ThisProgramsFolders()});
}
