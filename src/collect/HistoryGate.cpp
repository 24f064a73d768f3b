#include "collect/HistoryGate.h"

#include <chrono>
#include <string>
#include <thread>

#include "collect/BatchMessages.h"
#include "collect/CollectNames.h"
#include "history/HistoryTrust.h"
#include "text/Cp936.h"

namespace collect {
namespace {

constexpr std::chrono::milliseconds kBusyRetry{500};

void Log(form::ControlModel& model, std::string_view utf8) {
    model.PrependText(kLogBox, text::Utf8ToCp936(utf8) + "\r\n");
}

}  // namespace

HistoryUse DecideHistoryUse(form::ControlModel& model, const std::filesystem::path& file,
                            const text::Clock& clock, const std::function<bool()>& stopped) {
    bool saidBusy = false;
    for (;;) {
        const history::HistoryCheck check = history::CheckHistoryFile(file);
        if (check.state == history::HistoryState::Usable) return HistoryUse::Use;
        if (check.state == history::HistoryState::Damaged) {
            const std::string question = std::string(kHistoryDamaged) + file.string() + "\r\n" +
                                         check.reason + std::string(kHistoryChoices);
            const std::vector<std::string> choices = {text::Utf8ToCp936(kRebuildHistoryButton),
                                                      text::Utf8ToCp936(kWithoutHistoryButton),
                                                      text::Utf8ToCp936(kCancelButton)};
            switch (model.AskChoice(text::Utf8ToCp936(question), choices, kCancelRun)) {
                case kRebuildHistory: {
                    const history::HistoryReset reset = history::MoveHistoryAside(file, clock);
                    if (!reset.error.empty()) {
                        model.ShowMessage(text::Utf8ToCp936(reset.error + std::string(kRunNotStarted)),
                                          form::MessageIcon::Error);
                        return HistoryUse::Cancel;
                    }
                    Log(model, std::string(kHistoryRebuilt) + reset.movedTo.string());
                    continue;  // the new file is checked as any other
                }
                case kRunWithoutHistory:
                    Log(model, kHistoryOff);
                    return HistoryUse::Without;
                default:
                    return HistoryUse::Cancel;
            }
        }
        if (!saidBusy) Log(model, kHistoryBusy);
        saidBusy = true;
        if (stopped && stopped()) return HistoryUse::Cancel;
        std::this_thread::sleep_for(kBusyRetry);
    }
}

}  // namespace collect
