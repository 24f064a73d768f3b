// The window's batch through pro's REST API when a save's answer never comes: with no admin login the
// blog is asked through the API's own lists (published articles by keyword, then the drafts) before
// anything is posted again, and an article those lists cannot show stays pending with nothing posted.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "CollectWindowFixture.h"
#include "SourcePages.h"
#include "history/PublishHistory.h"
#include "history/PublishIntents.h"
#include "support/ScriptedServer.h"
#include "support/TemporaryHome.h"

namespace collecttest {
namespace {

namespace fs = std::filesystem;

// What the fake API's article_list takes as the blog's now: an article dated later is not listed.
constexpr std::string_view kApiNow = "2026-12-25 00:00:00";
constexpr std::string_view kDateOfUndated = "2026-12-24 17:48:16";

struct ApiArticle {
    long long id = 0;
    std::string title, date;  // UTF-8
    bool draft = false;
};

std::string Json(std::string_view data) {
    return testsupport::Respond("200 OK", R"({"code":0,"msg":"ok","data":)" + std::string(data) + "}",
                                "Content-Type: application/json; charset=UTF-8\r\n");
}

std::string JsonRows(const std::vector<ApiArticle>& articles) {
    std::string rows;
    for (const ApiArticle& article : articles) {
        if (!rows.empty()) rows += ",";
        rows += R"({"id":)" + std::to_string(article.id) + R"(,"title":")" + article.title + R"(","date":")" +
                article.date + "\"}";
    }
    return "[" + rows + "]";
}

class ApiSettleTest : public CollectWindowTest {
protected:
    void SetUp() override {
        CollectWindowTest::SetUp();
        ASSERT_TRUE(home_.Create("quillmere-api-settle"));
        runOptions_.historyFile = home_.Root() / "data" / "history.sqlite";
        blog_.SetVersion(testsupport::FakeEmlog::Version::Pro);
        LogIn();
        TypeArticleRule();
        runOptions_.publish.useApi = true;
        runOptions_.apiKey = "key";
        blog_.SetExtraPages([this](const testsupport::RawRequest& request) { return Api(request); });
    }

    // The API's methods over an article store of its own (the admin lists know nothing of it). The
    // first `droppedPosts_` saves lose their answer; `keepDropped_` says whether the blog kept them;
    // `listsAnswer_` off, article_list fails.
    std::optional<std::string> Api(const testsupport::RawRequest& request) {
        const size_t method = request.target.find("rest-api=");
        if (method == std::string::npos) return std::nullopt;
        const std::string query = request.target.substr(request.target.find('?') + 1);
        const std::string name =
            request.target.substr(method + 9, request.target.find('&', method) - method - 9);
        std::lock_guard lock(mutex_);
        if (name == "article_post") {
            ++posts_;
            const bool dropped = posts_ <= droppedPosts_;
            blog_.SetDropSaveAnswers(dropped);
            const std::string date = testsupport::FormValue(request.body, "post_date").value_or("");
            if (!dropped || keepDropped_)
                articles_.push_back({.id = ++lastId_,
                                     .title = testsupport::FormValue(request.body, "title").value_or(""),
                                     .date = date.empty() ? std::string(kDateOfUndated) : date,
                                     .draft = testsupport::FormValue(request.body, "draft") == "y"});
            return Json(R"({"article_id":)" + std::to_string(lastId_) + "}");
        }
        if (name == "article_list") {
            if (!listsAnswer_) return testsupport::Respond("500 Internal Server Error", "busy");
            ++listed_;
            const std::string keyword = testsupport::FormValue(query, "keyword").value_or("");
            std::vector<ApiArticle> shown;
            for (const ApiArticle& article : articles_)
                if (!article.draft && article.date <= kApiNow &&
                    article.title.find(keyword) != std::string::npos)
                    shown.push_back(article);
            return Json(R"({"articles":)" + JsonRows(shown) +
                        R"(,"page":1,"total_pages":1,"has_more":false})");
        }
        if (name == "draft_list") {
            std::vector<ApiArticle> drafts;
            for (const ApiArticle& article : articles_)
                if (article.draft) drafts.push_back(article);
            return Json(R"({"drafts":)" + JsonRows(drafts) + "}");
        }
        return Json(R"({"sorts":[]})");
    }

    void Run(const std::string& address) {
        Type("编辑框5", "");
        Type("编辑框6", address + "\r\n");
        PublishAndWait();
    }
    std::string Second() { return SiteUrl(kArticlePaths[1]); }
    size_t PendingRows() {
        history::PublishHistory history;
        EXPECT_TRUE(history.Open(runOptions_.historyFile));
        return history::PublishIntents(history).Pending(blog_.SiteAddress(), Second()).size();
    }
    int Posts() {
        std::lock_guard lock(mutex_);
        return posts_;
    }
    size_t Articles() {
        std::lock_guard lock(mutex_);
        return articles_.size();
    }
    void StartAfresh(int droppedPosts, bool keepDropped, bool listsAnswer) {
        std::lock_guard lock(mutex_);
        articles_.clear();
        posts_ = listed_ = 0;
        droppedPosts_ = droppedPosts;
        keepDropped_ = keepDropped;
        listsAnswer_ = listsAnswer;
        for (const char* end : {"", "-wal", "-shm", "-journal"})
            fs::remove(runOptions_.historyFile.string() + end);
    }

    void SetListsAnswer(bool answer) {
        std::lock_guard lock(mutex_);
        listsAnswer_ = answer;
    }

    test_support::TemporaryHome home_;
    std::mutex mutex_;
    std::vector<ApiArticle> articles_;
    long long lastId_ = 100;
    int posts_ = 0;
    int listed_ = 0;
    int droppedPosts_ = 0;
    bool keepDropped_ = true;
    bool listsAnswer_ = true;
};

TEST_F(ApiSettleTest, ASaveWithoutAnAnswerIsSettledThroughTheApiNeverPostedTwice) {
    const std::string cannotAsk = "无法向博客确认文章是否已保存：";
    struct Case {
        const char* label;
        int droppedPosts;
        bool keepDropped, listsAnswer, future;
        std::string logStart, logHolds;
        int posts;
        size_t articles, pending;
    };
    const std::vector<Case> cases = {
        {"answered", 0, true, true, false, "成功：" + Second() + "\r\n", "", 1, 1, 0},
        {"no answer, on the blog", 1, true, true, false, "成功：" + Second() + "（已保存到博客）\r\n", "", 1,
         1, 0},
        {"no answer, not on the blog", 1, false, true, false, "成功：" + Second() + "\r\n", "", 2, 1, 0},
        {"no answer, lists fail", 1, true, false, false, "失败：" + Second() + "（无法连接博客：",
         "（" + cannotAsk + "HTTP 500）", 1, 1, 1},
        // Dated after the blog's now: the article list would not show it even when it is there.
        {"no answer, dated ahead", 1, true, true, true, "失败：" + Second() + "（无法连接博客：",
         "（" + cannotAsk + "API 的文章列表只列出发布时间已到的文章，这篇的发布时间是 2030-01-01 08:00:00）",
         1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StartAfresh(c.droppedPosts, c.keepDropped, c.listsAnswer);
        runOptions_.publish.spread = c.future ? std::optional(collect::SpreadMinutes{30, 30}) : std::nullopt;
        runOptions_.publish.start = c.future ? "2030-01-01 08:00" : "";
        Run(Second());
        const std::string log = ArticleLog();
        EXPECT_TRUE(log.starts_with(c.logStart)) << log;
        EXPECT_NE(log.find(c.logHolds), std::string::npos) << log;
        EXPECT_EQ(Posts(), c.posts);
        EXPECT_EQ(Articles(), c.articles);
        EXPECT_EQ(PendingRows(), c.pending);
    }
    // An answered save asks no list.
    StartAfresh(0, true, true);
    Run(Second());
    std::lock_guard lock(mutex_);
    EXPECT_EQ(listed_, 0);
}

// The next run settles what the last could not, or leaves it pending again: never a second post.
TEST_F(ApiSettleTest, ALaterRunSettlesAPendingSaveThroughTheApi) {
    StartAfresh(1, true, false);
    Run(Second());
    ASSERT_EQ(PendingRows(), 1u);
    SetListsAnswer(true);
    Run(Second());
    EXPECT_EQ(ArticleLog(), "跳过：" + Second() + "（已保存到博客）\r\n");
    EXPECT_EQ(PendingRows(), 0u);
    Run(Second());
    EXPECT_EQ(ArticleLog(), "跳过：" + Second() + "（已发布过）\r\n");
    EXPECT_EQ(Posts(), 1);
    EXPECT_EQ(Articles(), 1u);

    // A draft is found in the draft list.
    StartAfresh(1, true, true);
    runOptions_.publish.status = collect::PublishStatus::Draft;
    SetListsAnswer(false);
    Run(Second());
    ASSERT_EQ(PendingRows(), 1u);
    SetListsAnswer(true);
    Run(Second());
    EXPECT_EQ(ArticleLog(), "跳过：" + Second() + "（已保存到博客）\r\n");
    EXPECT_EQ(Posts(), 1);

    // Dated ahead of the blog: still pending at every run, and never posted again.
    StartAfresh(1, true, true);
    runOptions_.publish.status = collect::PublishStatus::Publish;
    runOptions_.publish.spread = collect::SpreadMinutes{30, 30};
    runOptions_.publish.start = "2030-01-01 08:00";
    for (int run = 0; run < 2; ++run) Run(Second());
    EXPECT_TRUE(ArticleLog().starts_with("失败：" + Second() + "（无法向博客确认文章是否已保存："))
        << ArticleLog();
    EXPECT_NE(ArticleLog().find("这篇文章在发布历史中仍待确认"), std::string::npos) << ArticleLog();
    EXPECT_EQ(PendingRows(), 1u);
    EXPECT_EQ(Posts(), 1);
}

}  // namespace
}  // namespace collecttest
