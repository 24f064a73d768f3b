#pragma once
// One collection without a window, as the window does it for one rule: the rule loaded from its
// file, the list page read into the article list, the login, every row (or the first N) ticked and
// published by the batch publisher. The window's own routines do each step with that rule on the
// in-memory form, so the run follows the same rules and writes the same log lines.

#include "batchrun/BatchConsole.h"
#include "batchrun/BatchOptions.h"
#include "form/DataDirectory.h"
#include "text/Clock.h"

namespace batchrun {

// The process's exit status for what a run came to.
inline constexpr int kExitAllPublished = 0;
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitCouldNotStart = 2;
inline constexpr int kExitStopped = 130;  // Ctrl-C; a stop by SIGTERM gives 143, as shells count

// What a run is given besides its options.
struct RunInput {
    // Where --password-stdin reads from.
    std::FILE* passwordStream = stdin;
    // The local time of the history's records and of the blog's lock.
    const text::Clock* clock = &text::SystemClock();
    // Where the window's collect settings and remembered accounts are read (DataDirectory.h).
    form::ProgramFolders folders{};
};

// Runs the batch the options describe; the status to exit with. A Ctrl-C (StopRequested) ends the
// run after the article in hand, with the summary written, and gives 130; one before the batch starts
// ends the process there.
int RunBatch(const BatchOptions& options, BatchConsole& console, const RunInput& input = {});

}  // namespace batchrun
