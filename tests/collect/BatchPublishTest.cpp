#include <gtest/gtest.h>

#include <QEvent>
#include <QPlainTextEdit>

#include "CollectWindowFixture.h"
#include "SourcePages.h"

namespace collecttest {
namespace {

class BatchPublishTest : public CollectWindowTest {
protected:
    void PrepareRun() {
        LogIn();
        TypeListRule(kTitlePattern);
        TypeArticleRule();
        CompleteAddresses();
        FetchList();
        ASSERT_EQ(Rows().size(), 3u);
    }
    std::string Completed(std::string_view path) { return site_.BaseUrl() + std::string(path); }

    void ExpectWriteFields(const testsupport::SavedArticle& saved, const std::string& label) {
        EXPECT_EQ(saved.Field("tag"), kTags) << label;
        EXPECT_EQ(saved.Field("sort"), kChosenCategoryId) << label;
        EXPECT_EQ(saved.Field("postdate"), kPublishTime) << label;
        EXPECT_EQ(saved.Field("token"), blog_.Token()) << label;
        EXPECT_EQ(saved.Field("author"), "\"1\"") << label;
    }
};

// Watches 按钮1 and the log while a run goes on.
class RunWatcher : public QObject {
public:
    RunWatcher(QWidget* button, QPlainTextEdit* log) : button_(button), log_(log) {
        button->installEventFilter(this);
        QObject::connect(log->document(), &QTextDocument::contentsChanged, this,
                         [this] { enabledAtLogChange.push_back(button_->isEnabled()); });
    }
    std::vector<bool> enabledAtLogChange;
    int logLinesWhenEnabled = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button_ && event->type() == QEvent::EnabledChange && button_->isEnabled())
            logLinesWhenEnabled = static_cast<int>(log_->toPlainText().count(QChar('\n')));
        return false;
    }

private:
    QWidget* button_;
    QPlainTextEdit* log_;
};

TEST_F(BatchPublishTest, TickedRowsArePublishedInQueueOrderAndLogged) {
    PrepareRun();
    Tick({0, 2});
    RunWatcher watcher(Window().Control("按钮1"), qobject_cast<QPlainTextEdit*>(Window().Control("编辑框5")));

    Click("按钮1");
    // Disabled by the click itself, before the worker has had a chance to run.
    EXPECT_TRUE(Model().Disabled("按钮1"));
    EXPECT_EQ(Model().CurrentPage(), 4);
    ASSERT_TRUE(ServeEventsUntil([this] { return !Model().Disabled("按钮1"); }));

    const std::string first = Completed(kArticlePaths[0]);
    const std::string third = Completed(kArticlePaths[2]);
    EXPECT_EQ(TextOf("编辑框6"), third + "\r\n" + first + "\r\n");
    EXPECT_EQ(TextOf("编辑框13"),
              std::string(kListTitles[2]) + "\r\n" + std::string(kListTitles[0]) + "\r\n");
    // Newest first: the third row's article went first, so the first row's line is on top.
    EXPECT_EQ(TextOf("编辑框5"), "成功：" + first + "\r\n成功：" + third + "\r\n");
    // The last page processed is shown in the working box.
    EXPECT_EQ(TextOf("编辑框11"), ArticleOne());

    EXPECT_EQ(watcher.enabledAtLogChange, (std::vector<bool>{false, false}));
    EXPECT_EQ(watcher.logLinesWhenEnabled, 2);

    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 2u);
    // GBK page, LF line ends, its image written without the alt text the replaced-image markers need.
    EXPECT_EQ(saved[0].Field("title"), kListTitles[2]);
    EXPECT_EQ(saved[0].Field("content"), ArticleThreeContent());
    ExpectWriteFields(saved[0], "third");
    // UTF-8 page, CR LF line ends, its relative image made absolute everywhere it occurs.
    EXPECT_EQ(saved[1].Field("title"), kListTitles[0]);
    EXPECT_EQ(saved[1].Field("content"), ArticleOneContent(site_.BaseUrl()));
    ExpectWriteFields(saved[1], "first");
}

TEST_F(BatchPublishTest, WithoutCompletionAddressesAndImagesStayAsCaptured) {
    LogIn();
    TypeListRule(kTitlePattern);
    TypeArticleRule();
    CompleteAddresses();
    Model().SetChecked("选择框2", false);
    Type("编辑框9", SiteUrl(kListPath));
    FetchList();
    // Absolute addresses in the list, as a list page may well write them.
    Model().SetCellText("超级列表框1", 0, 2, SiteUrl(kArticlePaths[0]));
    Tick({0});
    PublishAndWait();
    EXPECT_EQ(TextOf("编辑框6"), SiteUrl(kArticlePaths[0]) + "\r\n");
    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Field("content"), ArticleOneContent());
}

// An address without a page still posts (empty title and content) and is logged by the blog's answer;
// an empty line of the queue is an empty address.
TEST_F(BatchPublishTest, AddressesWithoutAPageStillPostAndLogByTheBlogsAnswer) {
    LogIn();
    TypeArticleRule();
    std::string closedPort;
    {
        testsupport::ScriptedServer gone;
        closedPort = gone.BaseUrl() + "/a/1.html";
    }
    const std::vector<std::string> queue = {closedPort, "/a/1.html", "", SiteUrl("/missing.html")};
    std::string queueText;
    for (const std::string& address : queue) queueText += address + "\r\n";
    Type("编辑框6", queueText);

    PublishAndWait();

    std::string expectedLog;
    for (const std::string& address : queue) expectedLog.insert(0, "成功：" + address + "\r\n");
    EXPECT_EQ(TextOf("编辑框5"), expectedLog);
    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), queue.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].Field("title"), "") << queue[i];
        EXPECT_EQ(saved[i].Field("content"), "") << queue[i];
        ExpectWriteFields(saved[i], queue[i]);
    }
}

// Nothing empties the queue: a second press publishes the newly ticked addresses, then the old ones.
TEST_F(BatchPublishTest, SecondPressPublishesNewAddressesFirstThenTheOldOnes) {
    PrepareRun();
    Tick({0, 2});
    PublishAndWait();
    Model().SetRowChecked("超级列表框1", 0, false);
    Model().SetRowChecked("超级列表框1", 2, false);
    Tick({1});
    PublishAndWait();

    const std::string a1 = Completed(kArticlePaths[0]), a2 = Completed(kArticlePaths[1]),
                      a3 = Completed(kArticlePaths[2]);
    EXPECT_EQ(TextOf("编辑框6"), a2 + "\r\n" + a3 + "\r\n" + a1 + "\r\n");
    EXPECT_EQ(TextOf("编辑框5"), "成功：" + a1 + "\r\n成功：" + a3 + "\r\n成功：" + a2 + "\r\n成功：" + a1 +
                                     "\r\n成功：" + a3 + "\r\n");
    std::vector<std::string> contents;
    for (const auto& saved : blog_.SavedArticles()) contents.push_back(saved.Field("content"));
    const std::string c1 = ArticleOneContent(site_.BaseUrl()), c3 = ArticleThreeContent();
    EXPECT_EQ(contents, (std::vector<std::string>{c3, c1, ArticleTwoContent(), c3, c1}));
}

// Only a 302 from the save script means the blog saved the article.
TEST_F(BatchPublishTest, LogSaysSuccessForA302AndFailureForAnyOtherAnswer) {
    struct Case {
        const char* address;
        testsupport::Reply answer;
        const char* prefix;
    };
    const Case cases[] = {
        {"saved", testsupport::Respond("302 Found", "", "Location: ./admin_log.php\r\n"), "成功："},
        {"ok", testsupport::Respond("200 OK", "token error"), "失败："},
        {"moved", testsupport::Respond("301 Moved Permanently", "", "Location: /\r\n"), "失败："},
        {"see-other", testsupport::Respond("303 See Other", "", "Location: /\r\n"), "失败："},
        {"not-found", testsupport::Respond("404 Not Found", "no"), "失败："},
        {"broken", testsupport::Respond("500 Internal Server Error", "oops"), "失败："},
        {"no-answer", testsupport::Reply::CutAfter(""), "失败："},
        {"saved-again", testsupport::Respond("302 Found", "", "Location: ./admin_log.php\r\n"), "成功："},
    };
    testsupport::ScriptedServer blog;
    Session().SetSiteAddress(blog.BaseUrl());
    std::string queue, expectedLog;
    for (const Case& c : cases) {
        blog.Answer(c.answer);
        // A post that finds the kept connection closed before any answer goes once more on a fresh
        // connection, as a browser resends it; that one finds no answer either.
        if (c.answer.closeAfter && c.answer.bytes->empty()) blog.Answer(c.answer);
        queue += std::string(c.address) + "\r\n";
        expectedLog.insert(0, c.prefix + std::string(c.address) + "\r\n");
    }
    Type("编辑框6", queue);
    PublishAndWait();
    EXPECT_EQ(TextOf("编辑框5"), expectedLog);
    EXPECT_EQ(blog.RequestCount(), std::size(cases) + 1);
}

}  // namespace
}  // namespace collecttest
