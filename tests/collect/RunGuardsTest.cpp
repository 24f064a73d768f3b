// What keeps a window's run from posting an article twice before it posts anything: the blog's lock,
// shared with quillmere-batch, and a publishing history it can trust.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "CollectWindowFixture.h"
#include "SourcePages.h"
#include "collect/HistoryGate.h"
#include "history/BlogLock.h"
#include "history/PublishHistory.h"
#include "support/DamagedHistory.h"
#include "support/TemporaryHome.h"

namespace collecttest {
namespace {

namespace fs = std::filesystem;

class RunGuardsTest : public CollectWindowTest {
protected:
    void SetUp() override {
        CollectWindowTest::SetUp();
        ASSERT_TRUE(home_.Create("quillmere-run-guards"));
        runOptions_.historyFile = home_.Root() / "data" / "publishing-history.sqlite";
        LogIn();
        TypeArticleRule();
    }

    test_support::TemporaryHome home_;
};

// The blog as a runner beside the window wrote it.
std::string LoopbackAsLocalhost(std::string address) {
    if (const size_t at = address.find("127.0.0.1"); at != std::string::npos)
        address.replace(at, 9, "localhost");
    return address;
}

TEST_F(RunGuardsTest, ARunBesideAnotherRunForTheBlogPostsNothingAndSaysWhoHoldsIt) {
    history::BlogLock runner;
    ASSERT_EQ(runner.TryTake(LoopbackAsLocalhost(blog_.SiteAddress()), "quillmere-batch，配置 新闻"),
              history::BlogLock::Outcome::Taken)
        << runner.Error();
    const std::string queue = SiteUrl(kArticlePaths[0]) + "\r\n";
    Type("编辑框6", queue);
    const std::vector<std::string> messages = MessagesOf([this] { PublishAndWait(); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with("另一次发布正在向此博客进行（quillmere-batch，配置 新闻，进程 "))
        << messages[0];
    EXPECT_TRUE(messages[0].ends_with("本次没有发布，队列中的文章留待下次。")) << messages[0];
    EXPECT_EQ(TextOf("编辑框6"), queue);
    EXPECT_EQ(TextOf("编辑框5"), "");
    EXPECT_TRUE(site_.RequestedPaths().empty());
    EXPECT_TRUE(blog_.SavedArticles().empty());

    // Once the other run is over the same queue goes out, and the next press finds the blog free.
    runner.Release();
    PublishAndWait();
    EXPECT_EQ(blog_.SavedArticles().size(), 1u);
    EXPECT_EQ(TextOf("编辑框6"), "");
    history::BlogLock after;
    EXPECT_EQ(after.TryTake(blog_.SiteAddress(), "test"), history::BlogLock::Outcome::Taken);
}

struct Question {
    std::string text;
    std::vector<std::string> choices;
    int defaultChoice = -1;
};

TEST_F(RunGuardsTest, ADamagedHistoryStopsTheRunUntilTheUserChoosesToRebuildIt) {
    size_t posted = 0;
    for (const test_support::HistoryDamage damage : test_support::kHistoryDamages) {
        SCOPED_TRACE(test_support::DamageName(damage));
        // An article of its own each time: the blog drops a repeat of a title it has.
        const std::string path = "/guard/" + std::to_string(posted) + ".html";
        site_.SetPage(path, "<h1 class=\"title\">" + path + "</h1><div id=\"content\">c</div>");
        const std::string article = SiteUrl(path);
        const fs::path file = home_.Root() / test_support::DamageName(damage) / "publishing-history.sqlite";
        test_support::WriteDamagedHistory(file, damage, blog_.SiteAddress(), article);
        runOptions_.historyFile = file;
        Type("编辑框6", article + "\r\n");
        Type("编辑框5", "");
        std::vector<Question> questions;
        int answer = collect::kCancelRun;
        Dialogs().Set({.choice = [&](std::string_view text, const std::vector<std::string>& choices,
                                     int defaultChoice) {
            questions.push_back({Utf8(text), {}, defaultChoice});
            for (const std::string& choice : choices) questions.back().choices.push_back(Utf8(choice));
            return answer;
        }});

        PublishAndWait();
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_TRUE(questions[0].text.starts_with("发布历史无法使用：" + file.string() + "\r\n"))
            << questions[0].text;
        EXPECT_EQ(questions[0].choices, (std::vector<std::string>{"重建发布历史", "本次不用历史", "取消"}));
        EXPECT_EQ(questions[0].defaultChoice, collect::kCancelRun);
        // Cancelled: nothing fetched, nothing posted, the queue as it was.
        EXPECT_EQ(TextOf("编辑框6"), article + "\r\n");
        EXPECT_EQ(TextOf("编辑框5"), "");
        EXPECT_EQ(blog_.SavedArticles().size(), posted);

        answer = collect::kRebuildHistory;
        PublishAndWait();
        Dialogs().Set({});
        ASSERT_EQ(questions.size(), 2u);
        EXPECT_EQ(blog_.SavedArticles().size(), ++posted);
        const std::vector<std::string> lines = OldestFirstLines();
        ASSERT_GE(lines.size(), 2u) << TextOf("编辑框5");
        EXPECT_TRUE(lines[0].starts_with("已重建发布历史，损坏的文件改名为：" + file.string() + ".damaged-"))
            << lines[0];
        EXPECT_EQ(lines[1], "成功：" + article);
        // The damaged file is kept beside the new history, which knows the article now.
        const fs::path aside = lines[0].substr(lines[0].find("：") + std::string("：").size());
        EXPECT_TRUE(fs::exists(aside)) << aside;
        history::PublishHistory rebuilt;
        ASSERT_TRUE(rebuilt.Open(file));
        EXPECT_TRUE(rebuilt.WasSaved(blog_.SiteAddress(), article));
        EXPECT_EQ(rebuilt.Newest().size(), 1u);
    }
}

// Another program holds the history's write lock longer than a row may wait: the run stops rather
// than post articles the next run could not know.
TEST_F(RunGuardsTest, AHistoryThatStopsTakingRowsEndsTheRunWithTheRestQueued) {
    sqlite3* holder = nullptr;
    runOptions_.onProgress = [&](const collect::BatchProgress& progress) {
        if (progress.Handled() != 1 || holder) return;
        sqlite3_open(runOptions_.historyFile.c_str(), &holder);
        sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    };
    const std::vector<std::string> queue = {SiteUrl(kArticlePaths[0]), SiteUrl(kArticlePaths[1]),
                                            SiteUrl(kArticlePaths[2])};
    Type("编辑框6", queue[0] + "\r\n" + queue[1] + "\r\n" + queue[2] + "\r\n");
    PublishAndWait();
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    const std::vector<std::string> lines = OldestFirstLines();
    ASSERT_EQ(lines.size(), 4u) << TextOf("编辑框5");
    EXPECT_EQ(lines[0], "成功：" + queue[0]);
    // The second save is not sent: it could not be written down as pending first.
    EXPECT_EQ(lines[1], "失败：" + queue[1] + "（发布历史无法写入，没有发布）");
    EXPECT_EQ(lines[2], "发布历史无法写入，本次停止：其余文章留在队列中");
    EXPECT_EQ(TextOf("编辑框6"), queue[2] + "\r\n");
    EXPECT_EQ(blog_.SavedArticles().size(), 1u);
}

}  // namespace
}  // namespace collecttest
