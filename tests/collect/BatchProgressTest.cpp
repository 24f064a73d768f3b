#include <gtest/gtest.h>

#include "collect/BatchProgress.h"
#include "text/Cp936.h"

namespace collect {
namespace {

using std::chrono::milliseconds;

TEST(BatchProgressTest, ProgressAndSummaryTexts) {
    const BatchProgress progress{.total = 40, .succeeded = 12, .failed = 1, .skipped = 2};
    EXPECT_EQ(progress.Handled(), 15);
    EXPECT_EQ(text::Cp936ToUtf8(ProgressText(progress)), "已发布 12/40，失败 1，跳过 2");
    EXPECT_EQ(text::Cp936ToUtf8(SummaryLine(progress, milliseconds(125'000))),
              "本次完成：成功 12，失败 1，跳过 2，用时 2分5秒\r\n");
    BatchProgress stopped = progress;
    stopped.stopped = true;
    EXPECT_EQ(stopped.Unhandled(), 25);
    EXPECT_EQ(text::Cp936ToUtf8(SummaryLine(stopped, milliseconds(430))),
              "已停止：成功 12，失败 1，跳过 2，未处理 25，用时 0.4秒\r\n");
}

TEST(BatchProgressTest, ElapsedTimeReadsAsAPersonWouldSayIt) {
    // Digits are cut, not rounded, so 9'999 ms stays 9.9秒; hours never roll over into days.
    const std::pair<long long, const char*> cases[] = {
        {0, "0.0秒"},
        {-5, "0.0秒"},
        {430, "0.4秒"},
        {9'999, "9.9秒"},
        {10'000, "10秒"},
        {59'999, "59秒"},
        {60'000, "1分0秒"},
        {3'599'000, "59分59秒"},
        {3'600'000, "1小时0分0秒"},
        {90'061'000, "25小时1分1秒"},
    };
    for (const auto& [ms, expected] : cases)
        EXPECT_EQ(text::Cp936ToUtf8(ElapsedText(milliseconds(ms))), expected) << ms;
}

}  // namespace
}  // namespace collect
