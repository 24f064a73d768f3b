#include <gtest/gtest.h>

#include <QEvent>
#include <QPlainTextEdit>

#include "CollectWindowFixture.h"
#include "SourcePages.h"
#include "support/ScriptedServer.h"
#include "support/WallTime.h"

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
        EXPECT_EQ(saved.Field("author"), "1") << label;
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
    // Disabled by the click itself, before the worker has had a chance to run; the worker's calls
    // wait for the window thread, so the queue is still whole here.
    EXPECT_TRUE(Model().Disabled("按钮1"));
    EXPECT_EQ(Model().CurrentPage(), 4);
    const std::string first = Completed(kArticlePaths[0]);
    const std::string third = Completed(kArticlePaths[2]);
    EXPECT_EQ(TextOf("编辑框6"), third + "\r\n" + first + "\r\n");
    EXPECT_EQ(TextOf("编辑框13"),
              std::string(kListTitles[2]) + "\r\n" + std::string(kListTitles[0]) + "\r\n");
    ASSERT_TRUE(ServeEventsUntil([this] { return !Model().Disabled("按钮1"); }));
    EXPECT_EQ(TextOf("编辑框6"), "");
    EXPECT_EQ(TextOf("编辑框13"), "");
    // Newest first: the third row's article went first, so the first row's line is on top.
    EXPECT_EQ(ArticleLog(), "成功：" + first + "\r\n成功：" + third + "\r\n");
    // The last page processed is shown in the working box.
    EXPECT_EQ(TextOf("编辑框11"), ArticleOne());

    // Two articles' lines and the summary, all written while 按钮1 was still off.
    EXPECT_EQ(watcher.enabledAtLogChange, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(watcher.logLinesWhenEnabled, 3);

    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 2u);
    // GBK page, LF line ends, its image written without the alt text the replaced-image markers need.
    EXPECT_EQ(saved[0].Field("title"), kListTitles[2]);
    EXPECT_EQ(saved[0].Field("content"), testsupport::TrimmedLikeTheBlog(ArticleThreeContent()));
    ExpectWriteFields(saved[0], "third");
    // UTF-8 page, CR LF line ends, its relative image made absolute everywhere it occurs.
    EXPECT_EQ(saved[1].Field("title"), kListTitles[0]);
    EXPECT_EQ(saved[1].Field("content"), testsupport::TrimmedLikeTheBlog(ArticleOneContent(site_.BaseUrl())));
    ExpectWriteFields(saved[1], "first");
}

// The blog in another zone than this computer's and 发布于 left as the login offered it: each article
// is dated in the blog's time at the moment it goes out, not at the login.
TEST_F(BatchPublishTest, AnUntouchedTimeDatesEachArticleInTheBlogsTimeAtItsOwnMoment) {
    blog_.SetClockOffset(std::chrono::hours(13));
    PrepareRun();
    const std::string offered = Session().OfferedTime();
    Type("编辑框_时间", offered);
    // As if the run started an hour after the login.
    const auto now = std::chrono::system_clock::now();
    Session().SetClock(
        blog::BlogClock::FromBlogTime(Session().Clock().TimeAt(now + std::chrono::hours(1)), now));
    Tick({0});
    PublishAndWait();
    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 1u) << ArticleLog();
    const long long late = testsupport::SecondsBetween(offered, saved[0].Field("postdate"));
    EXPECT_GE(late, 3600) << saved[0].Field("postdate");
    EXPECT_LE(late, 3600 + 60) << saved[0].Field("postdate");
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
    Click("按钮1");
    EXPECT_EQ(TextOf("编辑框6"), SiteUrl(kArticlePaths[0]) + "\r\n");
    ASSERT_TRUE(ServeEventsUntil([this] { return !Model().Disabled("按钮1"); }));
    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Field("content"), testsupport::TrimmedLikeTheBlog(ArticleOneContent()));
}

// Nothing is posted for an address whose page cannot be had or cut, and the log says why; the run
// goes on with the next address. An empty line of the queue is an empty address.
TEST_F(BatchPublishTest, PagesThatCannotBeFetchedOrCutPostNothingAndLogTheReason) {
    LogIn();
    TypeArticleRule();
    testsupport::ScriptedServer source;
    source.Handle([](const testsupport::RawRequest& request) -> testsupport::Reply {
        if (request.target == "/cut")
            return testsupport::Reply::CutAfter("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort");
        if (request.target == "/empty") return testsupport::Respond("200 OK");
        if (request.target == "/broken") return testsupport::Respond("500 Internal Server Error", "oops");
        if (request.target == "/no-title")
            return testsupport::Respond("200 OK", "<h1>x</h1><div id=\"content\">text</div>");
        if (request.target == "/blank-title")
            return testsupport::Respond("200 OK",
                                        "<h1 class=\"title\">\r\n </h1><div id=\"content\">text</div>");
        if (request.target == "/no-content")
            return testsupport::Respond("200 OK", "<h1 class=\"title\">T</h1>");
        return testsupport::Respond("404 Not Found", "gone");
    });
    std::string closedPort;
    {
        testsupport::ScriptedServer gone;
        closedPort = gone.BaseUrl() + "/a/1.html";
    }
    const std::string good = SiteUrl(kArticlePaths[1]);
    struct Case {
        std::string address;
        std::string reason;  // empty: only the start of the message is known
    };
    const Case cases[] = {
        {SiteUrl("/missing.html"), "页面无法获取：404"},
        {source.BaseUrl() + "/broken", "页面无法获取：500"},
        {source.BaseUrl() + "/cut", "页面无法获取：713"},
        {"/a/1.html", "页面无法获取：701 解析URL地址失败!"},
        {"", "页面无法获取：701 解析URL地址失败!"},
        {closedPort, ""},
        {source.BaseUrl() + "/empty", "页面是空的"},
        {source.BaseUrl() + "/no-title", "没有截取到标题"},
        {source.BaseUrl() + "/blank-title", "没有截取到标题"},
        {source.BaseUrl() + "/no-content", "没有截取到内容"},
    };
    std::string queueText;
    for (const Case& c : cases) queueText += c.address + "\r\n";
    Type("编辑框6", queueText + good + "\r\n");

    PublishAndWait();

    const std::string log = ArticleLog();
    const std::vector<std::string> lines = OldestFirstArticleLines();
    ASSERT_EQ(lines.size(), std::size(cases) + 1) << log;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string start = "失败：" + c.address + "（";
        EXPECT_EQ(lines[i].substr(0, start.size()), start) << lines[i];
        if (c.reason.empty()) {
            EXPECT_EQ(lines[i].substr(start.size(), std::string("页面无法获取：7").size()), "页面无法获取：7")
                << lines[i];
            EXPECT_EQ(lines[i].substr(lines[i].size() - std::string("）").size()), "）") << lines[i];
        } else if (c.reason == "页面无法获取：713") {
            EXPECT_EQ(lines[i].substr(start.size(), c.reason.size()), c.reason) << lines[i];
        } else {
            EXPECT_EQ(lines[i], start + c.reason + "）");
        }
    }
    EXPECT_EQ(lines.back(), "成功：" + good);
    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Field("content"), testsupport::TrimmedLikeTheBlog(ArticleTwoContent()));
    EXPECT_EQ(TextOf("编辑框6"), "");
}

// The queue is worked from the top and emptied as it goes, so a second press publishes only what was
// ticked since; with nothing ticked and nothing queued, a press starts nothing and says so.
TEST_F(BatchPublishTest, TheQueueEmptiesAsItIsWorkedSoASecondPressRepublishesNothing) {
    PrepareRun();
    Tick({0, 2});
    PublishAndWait();
    EXPECT_EQ(TextOf("编辑框6"), "");
    EXPECT_EQ(TextOf("编辑框13"), "");
    Model().SetRowChecked("超级列表框1", 0, false);
    Model().SetRowChecked("超级列表框1", 2, false);
    Tick({1});
    PublishAndWait();

    const std::string a1 = Completed(kArticlePaths[0]), a2 = Completed(kArticlePaths[1]),
                      a3 = Completed(kArticlePaths[2]);
    EXPECT_EQ(TextOf("编辑框6"), "");
    EXPECT_EQ(ArticleLog(), "成功：" + a2 + "\r\n成功：" + a1 + "\r\n成功：" + a3 + "\r\n");
    EXPECT_EQ(blog_.SavedArticles().size(), 3u);

    Model().SetRowChecked("超级列表框1", 1, false);
    Model().SetCurrentPage(3);
    const std::vector<std::string> messages = MessagesOf([this] { Click("按钮1"); });
    EXPECT_EQ(messages, std::vector<std::string>{"没有勾选要发布的文章"});
    EXPECT_FALSE(Model().Disabled("按钮1"));
    EXPECT_EQ(Model().CurrentPage(), 3);
    EXPECT_EQ(blog_.SavedArticles().size(), 3u);
}

// A rule with an empty title or content marker would publish the page's head: 一键发布选中文章 refuses
// it with the runner's words, queues nothing and stays ready.
TEST_F(BatchPublishTest, ARuleWithAnEmptyMarkerIsRefusedBeforeAnythingIsQueued) {
    PrepareRun();
    Tick({0});
    const std::pair<std::string_view, std::string> cases[] = {
        {"编辑框1", "规则中没有标题左标记"},
        {"编辑框2", "规则中没有标题右标记"},
        {"编辑框3", "规则中没有内容左标记"},
        {"编辑框4", "规则中没有内容右标记"},
    };
    for (const auto& [box, message] : cases) {
        TypeArticleRule();
        Type(form::ControlName::Find(box).value(), "");
        EXPECT_EQ(MessagesOf([this] { Click("按钮1"); }), std::vector<std::string>{message}) << box;
        EXPECT_EQ(TextOf("编辑框6"), "") << box;
        EXPECT_FALSE(Model().Disabled("按钮1")) << box;
    }
    EXPECT_TRUE(blog_.SavedArticles().empty());
}

// A 404 address, a good one and the good one again: one success, one failure with its reason, one
// skip, and only the good article on the blog.
TEST_F(BatchPublishTest, AnAddressQueuedTwiceInOneRunIsPublishedOnce) {
    LogIn();
    TypeArticleRule();
    const std::string good = SiteUrl(kArticlePaths[1]), missing = SiteUrl("/missing.html");
    Type("编辑框6", missing + "\r\n" + good + "\r\n" + good + "\r\n");
    Type("编辑框13", "a\r\nb\r\nc\r\n");
    PublishAndWait();
    EXPECT_EQ(ArticleLog(), "跳过：" + good + "（本次已发布）\r\n成功：" + good + "\r\n失败：" + missing +
                                "（页面无法获取：404）\r\n");
    ASSERT_EQ(blog_.SavedArticles().size(), 1u);
    EXPECT_EQ(TextOf("编辑框6"), "");
    EXPECT_EQ(TextOf("编辑框13"), "");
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
        {"saved-again", testsupport::Respond("302 Found", "", "Location: ./admin_log.php\r\n"), "成功："},
    };
    testsupport::ScriptedServer blog;
    Session().SetSiteAddress(blog.BaseUrl());
    Type("编辑框_时间", std::string(kPublishTime));
    TypeArticleRule();
    // Every page has the same title: only the address tells them apart here.
    runOptions_.settings.duplicates = collect::DuplicateCheck::Address;
    std::string queue;
    for (const Case& c : cases) {
        blog.Answer(c.answer);
        const std::string path = "/" + std::string(c.address);
        site_.SetPage(path, ArticleTwo());
        queue += SiteUrl(path) + "\r\n";
    }
    Type("编辑框6", queue);
    PublishAndWait();
    // A failure may carry the blog's reason after the address; a success carries nothing.
    const std::vector<std::string> lines = OldestFirstArticleLines();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string start = cases[i].prefix + SiteUrl("/" + std::string(cases[i].address));
        if (std::string_view(cases[i].prefix) == "成功：")
            EXPECT_EQ(lines[i], start);
        else
            EXPECT_EQ(lines[i].substr(0, start.size()), start) << lines[i];
    }
    EXPECT_EQ(blog.RequestCount(), std::size(cases));
}

}  // namespace
}  // namespace collecttest
