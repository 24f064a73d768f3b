/*
 * Builds the progress, summary and duration texts of a run from the values passed in, keeping no
 * state. Each text is joined in UTF-8, the encoding of the message constants, and converted to
 * cp936 on return; the summary takes its duration from ElapsedText.
 */
#include "collect/BatchProgress.h"

#include <cstdio>

#include "collect/BatchMessages.h"
#include "text/Cp936.h"

namespace collect {

std::string ProgressText(const BatchProgress& progress) {
    const std::string utf8 = std::string(kProgressPublished) + std::to_string(progress.succeeded) + "/" +
                             std::to_string(progress.total) + std::string(kProgressFailed) +
                             std::to_string(progress.failed) + std::string(kProgressSkipped) +
                             std::to_string(progress.skipped);
    return text::Utf8ToCp936(utf8);
}

std::string SummaryLine(const BatchProgress& progress, std::chrono::milliseconds elapsed) {
    std::string utf8 = std::string(progress.stopped ? kStoppedSummaryStart : kSummaryStart) +
                       std::to_string(progress.succeeded) + std::string(kProgressFailed) +
                       std::to_string(progress.failed) + std::string(kProgressSkipped) +
                       std::to_string(progress.skipped);
    // Total less the three counts: 40 addresses with 12, 1 and 2 handled leave 25.
    if (progress.stopped) utf8 += std::string(kSummaryUnhandled) + std::to_string(progress.Unhandled());
    utf8 += kSummaryElapsed;
    // ElapsedText already returns cp936, so it is appended after the conversion; converting it
    // twice would garble it.
    return text::Utf8ToCp936(utf8) + ElapsedText(elapsed) + "\r\n";
}

std::string ElapsedText(std::chrono::milliseconds elapsed) {
    const long long milliseconds = elapsed.count() < 0 ? 0 : elapsed.count();
    if (milliseconds < 10'000) {
        char tenths[32];
        // Cut, not rounded: 9999 ms gives 9.9, so this branch never shows 10.0.
        std::snprintf(tenths, sizeof tenths, "%lld.%lld", milliseconds / 1000, milliseconds % 1000 / 100);
        return tenths + text::Utf8ToCp936(kSeconds);
    }
    const long long seconds = milliseconds / 1000;
    std::string utf8;
    if (seconds >= 3600) utf8 += std::to_string(seconds / 3600) + std::string(kHours);
    // Tests the whole duration, not the remainder, so 3603 seconds keeps its zero minutes between
    // 1 hour and 3 seconds.
    if (seconds >= 60) utf8 += std::to_string(seconds % 3600 / 60) + std::string(kMinutes);
    utf8 += std::to_string(seconds % 60) + std::string(kSeconds);
    return text::Utf8ToCp936(utf8);
}

}  // namespace collect
