#pragma once
// Whether a run may use the publishing history, decided before it posts anything: a busy history is
// waited for; one that cannot be opened, read or written is put to the user, who may have it rebuilt
// (the damaged file moved aside), run this once without it, or not run.

#include <filesystem>
#include <functional>

#include "form/ControlModel.h"
#include "text/Clock.h"

namespace collect {

enum class HistoryUse {
    Use,      // the file can be trusted now (perhaps rebuilt)
    Without,  // the user chose to run without a history this time
    Cancel,   // the user chose not to run, or a stop came while waiting
};

// The buttons of the question, left to right; 取消 is the default.
inline constexpr int kRebuildHistory = 0, kRunWithoutHistory = 1, kCancelRun = 2;

// Waits while the history is busy (asking `stopped` between tries) and asks the user about a damaged
// one, which a rebuild names by the clock's time. Runs on the worker: the question goes to the window
// thread and waits for the answer.
HistoryUse DecideHistoryUse(form::ControlModel& model, const std::filesystem::path& file,
                            const text::Clock& clock, const std::function<bool()>& stopped);

}  // namespace collect
