// Each article lands on the blog once whatever happens to the run: a save written down as pending
// before it goes out and settled by asking the blog when its answer never came, the same article
// under another address, and addresses whose source keeps failing.
#include <gtest/gtest.h>

#include "CollectWindowFixture.h"
#include "SourcePages.h"
#include "blog/PostArticle.h"
#include "history/PublishHistory.h"
#include "history/PublishIntents.h"
#include "support/TemporaryHome.h"

namespace collecttest {
namespace {

class ExactlyOnceTest : public CollectWindowTest,
                        public ::testing::WithParamInterface<testsupport::FakeEmlog::Version> {
protected:
    void SetUp() override {
        CollectWindowTest::SetUp();
        ASSERT_TRUE(home_.Create("quillmere-exactly-once"));
        runOptions_.historyFile = home_.Root() / "data" / "history.sqlite";
        blog_.SetVersion(GetParam());
        LogIn();
        TypeArticleRule();
    }
    void Run(const std::vector<std::string>& addresses) {
        std::string text;
        for (const std::string& address : addresses) text += address + "\r\n";
        Type("编辑框5", "");
        Type("编辑框6", text);
        PublishAndWait();
    }
    std::string Second() { return SiteUrl(kArticlePaths[1]); }
    // What a run killed between writing down the save of the second article and its answer leaves.
    long long KilledRunLeftPending() {
        history::PublishHistory history;
        EXPECT_TRUE(history.Open(runOptions_.historyFile));
        return history::PublishIntents(history).RecordPending({.blog = blog_.SiteAddress(),
                                                               .source = Second(),
                                                               .title = Cp936("第二篇"),
                                                               .postDate = std::string(kPublishTime),
                                                               .content = ArticleTwoContent()});
    }
    size_t PendingRows() {
        history::PublishHistory history;
        EXPECT_TRUE(history.Open(runOptions_.historyFile));
        return history::PublishIntents(history).Pending(blog_.SiteAddress(), Second()).size();
    }
    // The second article posted as the killed run's save was, before its answer.
    void BlogSavedTheSecondArticle() {
        const blog::PublishOutcome saved = blog::PostArticle(
            Session(),
            {.title = Cp936("第二篇"), .content = ArticleTwoContent(), .time = std::string(kPublishTime)});
        ASSERT_TRUE(saved.saved);
    }

    test_support::TemporaryHome home_;
};

TEST_P(ExactlyOnceTest, AKilledRunsPendingSaveIsSettledByTheBlogBeforeAnythingIsPosted) {
    // On the blog: skipped, and published in the history from then on.
    BlogSavedTheSecondArticle();
    KilledRunLeftPending();
    Run({Second()});
    EXPECT_EQ(ArticleLog(), "跳过：" + Second() + "（已保存到博客）\r\n");
    EXPECT_EQ(blog_.SavedArticles().size(), 1u);
    EXPECT_EQ(PendingRows(), 0u);
    Run({Second()});
    EXPECT_EQ(ArticleLog(), "跳过：" + Second() + "（已发布过）\r\n");
    EXPECT_EQ(blog_.SavedArticles().size(), 1u);
}

TEST_P(ExactlyOnceTest, APendingSaveTheBlogDoesNotHoldIsPostedAfresh) {
    KilledRunLeftPending();
    Run({Second()});
    EXPECT_EQ(ArticleLog(), "成功：" + Second() + "\r\n");
    ASSERT_EQ(blog_.SavedArticles().size(), 1u);
    EXPECT_EQ(PendingRows(), 0u);
}

TEST_P(ExactlyOnceTest, APendingSaveStaysPendingAndPostsNothingWhileTheBlogCannotBeAsked) {
    BlogSavedTheSecondArticle();
    KilledRunLeftPending();
    blog_.SetArticleListsAnswer(false);
    Run({Second(), SiteUrl(kArticlePaths[0])});
    const std::vector<std::string> lines = OldestFirstArticleLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "失败：" + Second() + "（无法向博客确认文章是否已保存：500；这篇文章在发布历史中仍待确认）");
    EXPECT_EQ(lines[1], "成功：" + SiteUrl(kArticlePaths[0]));  // the run goes on
    EXPECT_EQ(blog_.SavedArticles().size(), 2u);
    EXPECT_EQ(PendingRows(), 1u);

    blog_.SetArticleListsAnswer(true);
    Run({Second()});
    EXPECT_EQ(ArticleLog(), "跳过：" + Second() + "（已保存到博客）\r\n");
    EXPECT_EQ(blog_.SavedArticles().size(), 2u);
}

// The blog saves and the line drops before its answer: the blog's lists say it was saved, and
// neither this run nor the next posts it again.
TEST_P(ExactlyOnceTest, ASaveWhoseAnswerNeverCameIsLookedForOnTheBlog) {
    blog_.SetDropSaveAnswers(true);
    Run({Second()});
    EXPECT_EQ(ArticleLog(), "成功：" + Second() + "（已保存到博客）\r\n");
    EXPECT_EQ(blog_.SavedArticles().size(), 1u);
    EXPECT_TRUE(TextOf("编辑框5").starts_with("本次完成：成功 1，失败 0，跳过 0")) << TextOf("编辑框5");
    blog_.SetDropSaveAnswers(false);
    Run({Second()});
    EXPECT_EQ(ArticleLog(), "跳过：" + Second() + "（已发布过）\r\n");
    EXPECT_EQ(blog_.SavedArticles().size(), 1u);
}

TEST_P(ExactlyOnceTest, ASaveWhoseAnswerNeverCameStaysPendingWhenTheBlogCannotBeAsked) {
    blog_.SetDropSaveAnswers(true);
    blog_.SetArticleListsAnswer(false);
    Run({Second()});
    const std::string line = ArticleLog();
    EXPECT_TRUE(line.starts_with("失败：" + Second() + "（博客没有回应：")) << line;
    EXPECT_NE(line.find("（无法向博客确认文章是否已保存：500）"), std::string::npos) << line;
    EXPECT_EQ(PendingRows(), 1u);

    blog_.SetDropSaveAnswers(false);
    blog_.SetArticleListsAnswer(true);
    Run({Second()});
    EXPECT_EQ(ArticleLog(), "跳过：" + Second() + "（已保存到博客）\r\n");
    EXPECT_EQ(blog_.SavedArticles().size(), 1u);
}

// The same article under another address, as 重复判断 says; with skipping off nothing is skipped.
TEST_P(ExactlyOnceTest, TheSameArticleUnderAnotherAddressIsSkippedAsTheSettingsSay) {
    site_.SetPage("/mirror/2.html", ArticleTwo());
    // Another title, the same content.
    std::string renamed = ArticleTwo();
    renamed.replace(renamed.find("第二篇"), std::string_view("第二篇").size(), "第二篇（转载）");
    site_.SetPage("/print/2.html", renamed);
    const std::string mirror = SiteUrl("/mirror/2.html"), print = SiteUrl("/print/2.html");
    struct Case {
        collect::DuplicateCheck check;
        bool skip;
        std::vector<std::string> lines;
        size_t saved;
    };
    const Case cases[] = {
        {collect::DuplicateCheck::AddressAndTitle,
         true,
         {"成功：" + Second(), "跳过：" + mirror + "（已发布过同名文章：" + Second() + "）",
          "成功：" + print},
         2},
        {collect::DuplicateCheck::AddressTitleAndContent,
         true,
         {"成功：" + Second(), "跳过：" + mirror + "（已发布过同名文章：" + Second() + "）",
          "跳过：" + print + "（已发布过相同内容：" + Second() + "）"},
         1},
        {collect::DuplicateCheck::Address,
         true,
         {"成功：" + Second(), "成功：" + mirror, "成功：" + print},
         3},
        {collect::DuplicateCheck::AddressTitleAndContent,
         false,
         {"成功：" + Second(), "成功：" + mirror, "成功：" + print},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.check) * 2 + (c.skip ? 1 : 0));
        testsupport::FakeEmlog blog;
        blog.SetVersion(GetParam());
        Type("编辑框7", blog.SiteAddress());
        Click("按钮_登录");
        ASSERT_EQ(TextOf("标签_状态"), "登录成功！！");
        // Each post its own time: the blog would drop a repeat of title and time by itself.
        runOptions_.settings.duplicates = c.check;
        runOptions_.settings.skipPublished = c.skip;
        std::vector<std::string> lines;
        for (const std::string& address : {Second(), mirror, print}) {
            Type("编辑框_时间", "2021-03-04 05:06:0" + std::to_string(lines.size()));
            Run({address});
            lines.push_back(ArticleLog().substr(0, ArticleLog().size() - 2));
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(blog.SavedArticles().size(), c.saved);
    }
}

TEST_P(ExactlyOnceTest, WithTheCheckBoxTheBlogIsAskedForTheTitleBeforeEachPost) {
    BlogSavedTheSecondArticle();
    runOptions_.settings.askBlogForTitle = true;
    Run({Second(), SiteUrl(kArticlePaths[0])});
    const std::vector<std::string> lines = OldestFirstArticleLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "跳过：" + Second() + "（博客上已有同名文章）");
    EXPECT_EQ(lines[1], "成功：" + SiteUrl(kArticlePaths[0]));
    EXPECT_EQ(blog_.SavedArticles().size(), 2u);
}

// Three runs whose source page failed skip the address from then on without failing the run; a
// retry tries it again. A blog's refusal does not count.
TEST_P(ExactlyOnceTest, AnAddressThatFailedAtItsSourceThreeTimesIsSkipped) {
    const std::string gone = SiteUrl("/gone.html");
    for (int run = 0; run < 3; ++run) {
        Run({gone});
        EXPECT_TRUE(ArticleLog().starts_with("失败：" + gone + "（页面无法获取：404）")) << ArticleLog();
    }
    Run({gone});
    EXPECT_EQ(ArticleLog(), "跳过：" + gone + "（已失败 3 次）\r\n");
    EXPECT_TRUE(TextOf("编辑框5").starts_with("本次完成：成功 0，失败 0，跳过 1")) << TextOf("编辑框5");

    site_.SetPage("/gone.html", ArticleTwo());
    runOptions_.retryFailed = true;
    Run({gone});
    EXPECT_EQ(ArticleLog(), "成功：" + gone + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Generations, ExactlyOnceTest,
                         ::testing::Values(testsupport::FakeEmlog::Version::Emlog6,
                                           testsupport::FakeEmlog::Version::Pro),
                         [](const auto& instance) {
                             return instance.param == testsupport::FakeEmlog::Version::Pro ? "Pro" : "Emlog6";
                         });

}  // namespace
}  // namespace collecttest
