// What a run does beyond one pass over the queue: the publishing history across runs and blogs, a
// history that cannot be used, a stop in the middle, the pause between articles and the User-Agent.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "CollectWindowFixture.h"
#include "SourcePages.h"
#include "history/PublishHistory.h"
#include "support/FixedClock.h"
#include "support/ScriptedServer.h"
#include "support/TemporaryHome.h"

namespace collecttest {
namespace {

class BatchFeaturesTest : public CollectWindowTest {
protected:
    void SetUp() override {
        CollectWindowTest::SetUp();
        ASSERT_TRUE(home_.Create("quillmere-batch-features"));
        runOptions_.historyFile = home_.Root() / "data" / "history.sqlite";
        LogIn();
        TypeArticleRule();
    }
    void Queue(const std::vector<std::string>& addresses) {
        std::string text;
        for (const std::string& address : addresses) text += address + "\r\n";
        Type("编辑框6", text);
    }
    // The log's first (newest) line that is not the summary.
    std::string NewestArticleLine() {
        const std::string log = ArticleLog();
        return log.substr(0, log.find("\r\n"));
    }

    test_support::TemporaryHome home_;
};

TEST_F(BatchFeaturesTest, TheHistorySkipsWhatWasPublishedToTheSameBlogInAnEarlierRun) {
    const test_support::FixedClock clock({2031, 5, 6, 7, 8, 9});
    runOptions_.clock = &clock;
    const std::string article = SiteUrl(kArticlePaths[1]);
    Queue({article});
    PublishAndWait();
    ASSERT_EQ(NewestArticleLine(), "成功：" + article);
    {
        history::PublishHistory history;
        ASSERT_TRUE(history.Open(runOptions_.historyFile));
        ASSERT_EQ(history.Newest().size(), 1u);
        EXPECT_EQ(history.Newest()[0].time, "2031-05-06 07:08:09");  // dated by the run's clock
    }

    Queue({article, SiteUrl(kArticlePaths[0])});
    PublishAndWait();
    EXPECT_EQ(OldestFirstArticleLines().at(1), "跳过：" + article + "（已发布过）");
    EXPECT_EQ(NewestArticleLine(), "成功：" + SiteUrl(kArticlePaths[0]));
    EXPECT_EQ(blog_.SavedArticles().size(), 2u);
    EXPECT_TRUE(TextOf("编辑框5").starts_with("本次完成：成功 1，失败 0，跳过 1，用时 "))
        << TextOf("编辑框5");

    // Another blog has not had it yet.
    testsupport::FakeEmlog other;
    Type("编辑框7", other.SiteAddress());
    Click("按钮_登录");
    ASSERT_EQ(TextOf("标签_状态"), "登录成功！！");
    Queue({article});
    PublishAndWait();
    EXPECT_EQ(NewestArticleLine(), "成功：" + article);
    EXPECT_EQ(other.SavedArticles().size(), 1u);

    // With skipping off, the history no longer holds an article back.
    Type("编辑框7", blog_.SiteAddress());
    Click("按钮_登录");
    runOptions_.settings.skipPublished = false;
    Queue({article});
    PublishAndWait();
    EXPECT_EQ(NewestArticleLine(), "成功：" + article);
    EXPECT_EQ(blog_.SavedArticles().size(), 3u);
}

// A history that cannot be opened is put to the user first; chosen so, the run goes on without it.
TEST_F(BatchFeaturesTest, AHistoryThatCannotBeOpenedIsNamedAndTheRunGoesOnOnlyWhenChosen) {
    test_support::WriteBytes(home_.Root() / "not-a-folder", "x");
    runOptions_.historyFile = home_.Root() / "not-a-folder" / "history.sqlite";
    Queue({SiteUrl(kArticlePaths[1]), SiteUrl(kArticlePaths[0])});
    std::vector<std::string> questions;
    Dialogs().Set({.choice = [&questions](std::string_view text, const std::vector<std::string>&, int) {
        questions.push_back(Utf8(text));
        return 1;  // 本次不用历史
    }});
    PublishAndWait();
    Dialogs().Set({});
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find(runOptions_.historyFile.string()), std::string::npos) << questions[0];
    const std::vector<std::string> lines = OldestFirstLines();
    ASSERT_EQ(lines.size(), 4u) << TextOf("编辑框5");
    EXPECT_EQ(lines[0], "本次运行不使用发布历史：不记录发布历史，也不跳过已发布过的文章");
    EXPECT_EQ(lines[1], "成功：" + SiteUrl(kArticlePaths[1]));
    EXPECT_EQ(lines[2], "成功：" + SiteUrl(kArticlePaths[0]));
    EXPECT_TRUE(lines[3].starts_with("本次完成：成功 2，失败 0，跳过 0，用时 ")) << lines[3];
}

// A stop asked for while the second article is fetched ends the run after it: the third and fourth
// leave the queue, with their titles, and the next press publishes only what it queues.
TEST_F(BatchFeaturesTest, AStopEndsTheRunAfterTheArticleInHandAndEmptiesTheQueue) {
    collect::BatchControl control;
    runOptions_.control = &control;
    std::vector<collect::BatchProgress> reports;
    std::mutex reportsMutex;
    runOptions_.onProgress = [&](const collect::BatchProgress& progress) {
        std::lock_guard lock(reportsMutex);
        reports.push_back(progress);
    };
    testsupport::ScriptedServer source;
    std::atomic<int> fetched = 0;
    // Each page its own title: the blog drops an article with the title and time of one it has.
    source.Handle([&](const testsupport::RawRequest& request) -> testsupport::Reply {
        if (++fetched == 2) control.RequestStop();
        return testsupport::Respond(
            "200 OK", "<h1 class=\"title\">" + request.target + "</h1><div id=\"content\">c</div>");
    });
    const std::vector<std::string> queue = {source.BaseUrl() + "/1", source.BaseUrl() + "/2",
                                            source.BaseUrl() + "/3", source.BaseUrl() + "/4"};
    Queue(queue);
    Type("编辑框13", "t1\r\nt2\r\nt3\r\nt4\r\n");
    PublishAndWait();

    EXPECT_EQ(fetched, 2);
    EXPECT_EQ(TextOf("编辑框6"), "");
    EXPECT_EQ(TextOf("编辑框13"), "");
    EXPECT_TRUE(TextOf("编辑框5").starts_with("已停止：成功 2，失败 0，跳过 0，未处理 2，用时 "))
        << TextOf("编辑框5");
    {
        std::lock_guard lock(reportsMutex);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.front().total, 4);
        EXPECT_EQ(reports.front().Handled(), 0);
        EXPECT_TRUE(reports.back().finished);
        EXPECT_TRUE(reports.back().stopped);
        EXPECT_EQ(reports.back().succeeded, 2);
    }

    Queue({queue[3]});
    PublishAndWait();  // a new press clears the stop
    EXPECT_EQ(fetched, 3);
    EXPECT_EQ(TextOf("编辑框6"), "");
    EXPECT_EQ(blog_.SavedArticles().size(), 3u);
    EXPECT_TRUE(TextOf("编辑框5").starts_with("本次完成：成功 1，失败 0，跳过 0，用时 "))
        << TextOf("编辑框5");
}

// A stop during the pause before the next article ends the run at once, with that article unfetched.
TEST_F(BatchFeaturesTest, AStopCutsThePauseShortAndTheNextArticleIsNotHandled) {
    collect::BatchControl control;
    runOptions_.control = &control;
    runOptions_.settings.pauseMinSeconds = runOptions_.settings.pauseMaxSeconds = 600;
    runOptions_.onProgress = [&control](const collect::BatchProgress& progress) {
        if (progress.Handled() == 1) control.RequestStop();
    };
    const std::string first = SiteUrl(kArticlePaths[1]), second = SiteUrl(kArticlePaths[0]);
    Queue({first, second});
    PublishAndWait();  // fails when the run waits out its ten-minute pause
    EXPECT_EQ(TextOf("编辑框6"), "");
    EXPECT_TRUE(TextOf("编辑框5").starts_with("已停止：成功 1，失败 0，跳过 0，未处理 1，用时 "))
        << TextOf("编辑框5");
    EXPECT_EQ(OldestFirstArticleLines(), std::vector<std::string>{"成功：" + first});
    EXPECT_EQ(site_.RequestedPaths(), std::vector<std::string>{std::string(kArticlePaths[1])});
}

// A login to another blog tried while a run goes on (the button, or Enter in the password box) does
// nothing: every article lands on the blog the run started with, and 登录 works again afterwards.
TEST_F(BatchFeaturesTest, ALoginWaitsForTheRunAndTheRunKeepsItsBlog) {
    testsupport::FakeEmlog other;
    testsupport::ScriptedServer source;
    std::atomic<int> fetched = 0;
    source.Handle([&](const testsupport::RawRequest& request) -> testsupport::Reply {
        ++fetched;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return testsupport::Respond(
            "200 OK", "<h1 class=\"title\">" + request.target + "</h1><div id=\"content\">c</div>");
    });
    Queue({source.BaseUrl() + "/1", source.BaseUrl() + "/2", source.BaseUrl() + "/3"});
    Click("按钮1");
    ASSERT_TRUE(ServeEventsUntil([&] { return fetched >= 1; }));
    EXPECT_TRUE(Model().Disabled("按钮_登录"));
    Type("编辑框7", other.SiteAddress());
    Click("按钮_登录");
    Model().SetDisabled("按钮_登录", false);  // even a button turned on again cannot log in meanwhile
    Click("按钮_登录");
    ASSERT_TRUE(ServeEventsUntil([this] { return !Model().Disabled("按钮1"); })) << "the run did not end";

    EXPECT_TRUE(other.Requests().empty());
    EXPECT_EQ(blog_.SavedArticles().size(), 3u);
    EXPECT_EQ(TextOf("标签_状态"), "登录成功！！");
    EXPECT_EQ(Session().SiteAddress(), Cp936(blog_.SiteAddress()));
    EXPECT_FALSE(Model().Disabled("按钮_登录"));
    Click("按钮_登录");
    EXPECT_EQ(TextOf("标签_状态"), "登录成功！！");
    EXPECT_EQ(Session().SiteAddress(), Cp936(other.SiteAddress()));
}

// A press while a login is under way starts nothing: the login may yet move the session elsewhere.
TEST_F(BatchFeaturesTest, APressDuringALoginStartsNoRun) {
    const std::string article = SiteUrl(kArticlePaths[1]);
    Queue({article});
    ASSERT_TRUE(Session().BeginLogin());
    EXPECT_EQ(MessagesOf([this] { Click("按钮1"); }),
              std::vector<std::string>{"正在登录，请等登录结束后再发布"});
    EXPECT_FALSE(Model().Disabled("按钮1"));
    EXPECT_EQ(TextOf("编辑框6"), article + "\r\n");
    Session().EndLogin();
    PublishAndWait();
    EXPECT_EQ(blog_.SavedArticles().size(), 1u);
}

TEST_F(BatchFeaturesTest, SourcePagesGetThePauseBetweenThemAndTheChosenUserAgent) {
    runOptions_.settings.pauseMinSeconds = runOptions_.settings.pauseMaxSeconds = 0.3;
    runOptions_.settings.userAgent = "QuillmereTest/1.0";
    testsupport::ScriptedServer source;
    std::mutex mutex;
    std::vector<std::chrono::steady_clock::time_point> times;
    source.Handle([&](const testsupport::RawRequest&) -> testsupport::Reply {
        std::lock_guard lock(mutex);
        times.push_back(std::chrono::steady_clock::now());
        return testsupport::Respond("200 OK", ArticleTwo());
    });
    Queue({source.BaseUrl() + "/1", source.BaseUrl() + "/2"});
    PublishAndWait();
    ASSERT_EQ(source.RequestCount(), 2u);
    for (const auto& request : source.Requests())
        EXPECT_EQ(request.Header("User-Agent"), "QuillmereTest/1.0");
    {
        std::lock_guard lock(mutex);
        EXPECT_GE(times[1] - times[0], std::chrono::milliseconds(250));
    }

    // The list page is a source page too.
    TypeListRule(kTitlePattern);
    Type("编辑框9", source.BaseUrl() + "/list");
    FetchList();
    EXPECT_EQ(source.Requests().back().Header("User-Agent"), "QuillmereTest/1.0");
}

}  // namespace
}  // namespace collecttest
