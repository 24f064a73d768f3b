// quillmere-batch and a publishing history it cannot trust: it posts nothing, says which file and why,
// and --reset-history lets the next run start afresh.
#include <gtest/gtest.h>

#include <filesystem>

#include "BatchRunFixture.h"
#include "batchrun/BatchRun.h"
#include "history/PublishHistory.h"
#include "support/DamagedHistory.h"

namespace batchrun_test {
namespace {

namespace fs = std::filesystem;
using batchrun::kExitAllPublished;
using batchrun::kExitCouldNotStart;

class BatchGuardsTest : public BatchRunFixture {
protected:
    // The damaged files moved aside beside the history.
    static std::vector<fs::path> MovedAside(const fs::path& file) {
        // Gives the files whose name is the history's own name followed by ".damaged-" and
        // anything more. The folder must exist, as the iterator throws otherwise, and the order of
        // the result is unspecified, so callers check the count before they use an entry.
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().starts_with(file.filename().string() + ".damaged-"))
                aside.push_back(entry.path());
        return aside;
    }
};

TEST_F(BatchGuardsTest, ADamagedHistoryPostsNothingUntilItIsResetAndThenTheRunWorks) {
    ServeSite();
    const fs::path file = history::DefaultHistoryFile();
    // Each kind of damage goes through three runs on the same file: refused, reset, and a run
    // after the reset that finds everything published.
    for (const test_support::HistoryDamage damage : test_support::kHistoryDamages) {
        SCOPED_TRACE(test_support::DamageName(damage));
        // Clears the whole folder, with the file the previous round moved aside, so that exactly
        // one such file can be expected again below.
        fs::remove_all(file.parent_path());
        test_support::WriteDamagedHistory(file, damage, blog_.SiteAddress(), Completed(kArticlePaths[0]));
        batchrun::BatchOptions options = Options();
        // The fake blog lives through all the rounds and keeps its requests, so the refused run is
        // measured against the count before it and not against zero.
        const size_t requestsBefore = blog_.Requests().size();
        const RunResult refused = Run(options);
        EXPECT_EQ(refused.status, kExitCouldNotStart);
        EXPECT_NE(refused.errors.find("发布历史无法使用，本次不发布"), std::string::npos) << refused.errors;
        EXPECT_NE(refused.errors.find(file.string()), std::string::npos) << refused.errors;
        EXPECT_NE(refused.errors.find("--reset-history"), std::string::npos) << refused.errors;
        EXPECT_TRUE(refused.lines.empty());
        EXPECT_EQ(blog_.Requests().size(), requestsBefore);  // not even the login

        options.resetHistory = true;
        const RunResult reset = Run(options);
        EXPECT_EQ(reset.status, kExitAllPublished) << reset.errors;
        const std::vector<fs::path> aside = MovedAside(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(reset.errors.find(aside[0].string()), std::string::npos) << reset.errors;
        // Three articles and the closing line. All three are published, the one named in the
        // damaged history included, since nothing is taken over from that file.
        ASSERT_EQ(reset.lines.size(), 4u);
        for (int line = 0; line < 3; ++line)
            EXPECT_TRUE(reset.lines[line].starts_with("成功：")) << reset.lines[line];
        // The new history knows what this run posted: the next run skips it all.
        options.resetHistory = false;
        const RunResult again = Run(options);
        // A run that only skips also ends with the status of full success, so a repeated run does
        // not look like a failure.
        EXPECT_EQ(again.status, kExitAllPublished) << again.errors;
        ASSERT_FALSE(again.lines.empty());
        EXPECT_TRUE(again.lines.back().starts_with("本次完成：成功 0，失败 0，跳过 3")) << again.lines.back();
    }
}

TEST_F(BatchGuardsTest, ResettingASoundHistoryIsRefusedAndChangesNothing) {
    ServeSite();
    const fs::path file = history::DefaultHistoryFile();
    {
        // The block closes this history before the run opens the same file; the record in it is
        // what the last check looks for.
        history::PublishHistory history;
        ASSERT_TRUE(history.Open(file));
        history.Record({.blog = blog_.SiteAddress(),
                        .source = "s",
                        .title = "t",
                        .time = "t",
                        .saved = true,
                        .answer = "ok"});
    }
    batchrun::BatchOptions options = Options();
    options.resetHistory = true;
    const RunResult refused = Run(options);
    EXPECT_EQ(refused.status, kExitCouldNotStart);
    EXPECT_NE(refused.errors.find("发布历史完好，没有重建"), std::string::npos) << refused.errors;
    EXPECT_TRUE(blog_.Requests().empty());
    // A refusal must leave the file where it is: no copy is moved aside, and the record can still
    // be read from the original place.
    EXPECT_TRUE(MovedAside(file).empty());
    history::PublishHistory history;
    ASSERT_TRUE(history.Open(file));
    EXPECT_TRUE(history.WasSaved(blog_.SiteAddress(), "s"));
}

// --reset-history by itself mends the history and runs nothing.
TEST_F(BatchGuardsTest, ResetAloneMovesTheDamagedHistoryAsideAndPublishesNothing) {
    const fs::path file = history::DefaultHistoryFile();
    // The two addresses are only filling for the damaged file, since this run contacts neither a
    // blog nor a source.
    test_support::WriteDamagedHistory(file, test_support::HistoryDamage::Garbage, "http://b", "http://s");
    // The options come from the parser and not from the fixture, which shows that the single
    // argument is a whole command line without blog, account or rule.
    const batchrun::ParsedOptions parsed = batchrun::ParseBatchOptions({"--reset-history"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const RunResult reset = Run(*parsed.options);
    EXPECT_EQ(reset.status, kExitAllPublished) << reset.errors;
    EXPECT_EQ(MovedAside(file).size(), 1u);
    // Resetting alone does not put an empty history in place of the old one; the path is simply
    // free afterwards.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(reset.lines.empty());
}

}  // namespace
}  // namespace batchrun_test
