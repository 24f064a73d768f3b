// Against a real emlog (6.0.0 or pro 2.6.27, QUILLMERE_PEER_VERSION): the login, the hand-written
// publish and a batch from a loopback source site, each checked in the blog's own database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "OwnPeer.h"
#include "RealEmlog.h"
#include "blog/BlogHandlers.h"
#include "blog/BlogNames.h"
#include "blog/BlogSession.h"
#include "collect/BatchPublisher.h"
#include "form/MemoryControlModel.h"
#include "http/ObjectFetch.h"
#include "support/DialogAnswers.h"
#include "support/FakeSourceSite.h"
#include "support/ImageSourceSite.h"
#include "text/Cp936.h"

namespace peertest {
namespace {

RealEmlog* gPeer = nullptr;

bool Pro() {
    return PeerIsPro();
}

// One peer for the whole group: starting one takes seconds.
const bool kOwnPeerStarted = OwnPeer(&gPeer);

std::string Cp936(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

// A source page in UTF-8 with the title in <h1> and the content in <article>.
std::string ArticlePage(std::string_view title, std::string_view content) {
    // Title and content go in unescaped, so an entity such as &amp; in a test's content is exactly
    // what the collector finds between the markers.
    return "<html><head><meta charset=\"utf-8\"></head><body><h1>" + std::string(title) + "</h1><article>" +
           std::string(content) + "</article></body></html>";
}

// One row of the blog's article table, with every value as text. The order of the members follows
// the SELECT in Articles().
struct Article {
    std::string gid, title, content, sortid, author, hide;
};

class PeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gPeer) GTEST_SKIP() << "no real emlog";
        ASSERT_TRUE(gPeer->Started()) << gPeer->Failure();
        blog::InstallBlogHandlers(model_, session_, {.readEditorContent = [this] { return editorContent_; }});
        dialogs_.Set({.message = [this](std::string_view text, form::MessageIcon) {
            messages_.push_back(text::Cp936ToUtf8(text));
        }});
        model_.SetText(blog::kSiteAddressBox, gPeer->SiteAddress());
    }

    // The source pages of the batch tests (see ArticlePage) write the title in <h1> and the content in
    // <article>.
    void TypeArticleMarkers() {
        model_.SetText("编辑框1", "<h1>");
        model_.SetText("编辑框2", "</h1>");
        model_.SetText("编辑框3", "<article>");
        model_.SetText("编辑框4", "</article>");
    }

    std::string Status() { return text::Cp936ToUtf8(model_.Text(blog::kStatusLabel)); }

    void LogIn(std::string_view user, std::string_view password) {
        // Categories of an earlier login are dropped first, so the count afterwards speaks for
        // this login alone.
        model_.ClearCombo(blog::kCategoryCombo);
        model_.SetTextUtf8(blog::kAccountCombo, user);
        model_.SetTextUtf8(blog::kPasswordBox, password);
        model_.Raise(blog::kLoginButton, form::ControlEvent::Clicked);
    }

    // Title, tags, category index and time as the user sets them on the write page.
    void FillWritePage(std::string_view titleUtf8, std::string_view tagsUtf8, int categoryIndex,
                       std::string_view time) {
        // The category is a position in the list, not the blog's id: 0 is the prompt, and 2 is the
        // category with id 3. LogIn empties and refills that list, so call this after it.
        model_.SetText(blog::kTitleBox, Cp936(titleUtf8));
        model_.SetText(blog::kTagsBox, Cp936(tagsUtf8));
        model_.SetComboIndex(blog::kCategoryCombo, categoryIndex);
        model_.SetText(blog::kTimeBox, std::string(time));
    }

    static std::vector<Article> Articles() {
        std::vector<Article> articles;
        // The order by gid puts new articles at the end, which Since() relies on.
        for (const auto& row :
             gPeer->Sql("SELECT gid, title, content, sortid, author, hide FROM emlog_blog ORDER BY gid"))
            if (row.size() == 6) articles.push_back({row[0], row[1], row[2], row[3], row[4], row[5]});
        return articles;
    }

    static std::vector<std::string> TagsOf(const std::string& gid) {
        std::vector<std::string> tags;
        for (const auto& row :
             gPeer->Sql("SELECT tagname FROM emlog_tag WHERE FIND_IN_SET('" + gid + "', gid) ORDER BY tid"))
            if (!row.empty()) tags.push_back(row[0]);
        return tags;
    }

    // Drops as many leading rows as there were before: with 3 earlier articles and 5 now, the last
    // 2 remain. It compares counts, not ids, so no earlier article may be deleted in between. The
    // minimum keeps the erase inside the list if there are fewer rows now.
    static std::vector<Article> Since(const std::vector<Article>& before) {
        std::vector<Article> after = Articles();
        after.erase(after.begin(), after.begin() + static_cast<long>(std::min(before.size(), after.size())));
        return after;
    }

    test_support::AnsweredDialogs dialogs_;
    form::MemoryControlModel model_{dialogs_};
    blog::BlogSession session_;
    // In CP936, as the editor's content is handed to the client; messages_ below is in UTF-8.
    std::string editorContent_;
    std::vector<std::string> messages_;
};

TEST_F(PeerTest, RightPasswordLogsInWithTheCategoriesWrongOneGivesTheBlogsReason) {
    // The failing login comes first, while the session is new, so an empty category list cannot be
    // hidden by an earlier success.
    LogIn("admin", "wrong-password");
    EXPECT_EQ(Status(), Pro() ? "用户或密码错误" : "密码错误，请重新输入");
    EXPECT_EQ(model_.ComboCount(blog::kCategoryCombo), 0);

    LogIn("admin", "peerpass123");
    EXPECT_EQ(Status(), "登录成功！！");
    EXPECT_EQ(session_.Generation(), Pro() ? blog::BlogGeneration::Pro : blog::BlogGeneration::Classic);
    std::vector<std::pair<std::string, std::string>> categories;
    for (int i = 0; i < model_.ComboCount(blog::kCategoryCombo); ++i)
        categories.emplace_back(text::Cp936ToUtf8(model_.ComboItemText(blog::kCategoryCombo, i)),
                                model_.ComboItemData(blog::kCategoryCombo, i));
    // Name and id in list order, after the prompt with -1. The child category follows its parent,
    // set in by six spaces, so position and id differ from there on: position 2 is id 3 and
    // position 3 is id 2.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"选择分类...", "-1"}, {"技术", "1"}, {"      前端", "3"}, {"生活", "2"}};
    EXPECT_EQ(categories, expected);
    EXPECT_EQ(session_.WriteForm().authorId, "1");

    // "&" and "=" in the password reach the blog as typed.
    LogIn("amp", "pa&ss=word1");
    EXPECT_EQ(Status(), "登录成功！！");
    // A different author id shows that the session really changed user and did not keep the first
    // login's form.
    EXPECT_EQ(session_.WriteForm().authorId, "2");
}

TEST_F(PeerTest, HandWrittenArticleLandsWithItsCategoryTagsAndAuthor) {
    const auto before = Articles();
    LogIn("admin", "peerpass123");
    ASSERT_EQ(Status(), "登录成功！！");
    // The title holds characters with a meaning in HTML and in form posts, and they must arrive
    // unchanged. Position 2 is the child category, stored as sortid 3.
    FillWritePage("手写的文章 <一> & 二", "甲,乙", 2, "2026-01-02 03:04:05");
    editorContent_ = Cp936("<p>正文第一段 &amp; 更多</p>\r\n<p>第二段</p>");
    model_.Raise(blog::kPublishButton, form::ControlEvent::Clicked);
    ASSERT_EQ(messages_, std::vector<std::string>{"发表成功！！"});

    LogIn("amp", "pa&ss=word1");
    ASSERT_EQ(Status(), "登录成功！！");
    // Position 3 is stored as sortid 2. The empty tag box checks that an article can do without
    // tags.
    FillWritePage("第二个作者的文章", "", 3, "2026-01-02 03:04:06");
    editorContent_ = Cp936("<p>amp</p>");
    model_.Raise(blog::kPublishButton, form::ControlEvent::Clicked);
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1], "发表成功！！");

    const auto landed = Since(before);
    // Stops the test on a wrong count, since both entries are read by index below.
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_EQ(landed[0].title, "手写的文章 <一> & 二");
    EXPECT_EQ(landed[0].content, "<p>正文第一段 &amp; 更多</p>\r\n<p>第二段</p>");
    EXPECT_EQ(landed[0].sortid, "3");
    EXPECT_EQ(landed[0].author, "1");
    EXPECT_EQ(landed[0].hide, "n");
    // The comma in the tag box separates two tags, stored as two rows in the order typed.
    EXPECT_EQ(TagsOf(landed[0].gid), (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(landed[1].title, "第二个作者的文章");
    EXPECT_EQ(landed[1].sortid, "2");
    EXPECT_EQ(landed[1].author, "2");
    EXPECT_EQ(landed[1].hide, "n");
}

// What the blog would refuse or save wrongly is stopped with a reason, and nothing lands.
TEST_F(PeerTest, FaultsByHandLandNothingAndSayWhy) {
    const auto before = Articles();
    LogIn("admin", "peerpass123");
    ASSERT_EQ(Status(), "登录成功！！");
    editorContent_ = Cp936("<p>x</p>");
    // One character over the limit of each generation: 513 against 512 on pro, 256 against 255
    // otherwise.
    std::string longTitle(Pro() ? 513 : 256, 'x');
    const std::string tooLong = "标题超过" + std::string(Pro() ? "512" : "255") + "个字";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {longTitle, "2026-01-02 03:04:05"}, {"坏时间", "2026-13-02 03:04:05"}, {"空时间", ""}};
    // Each case has a single fault and gives one message, so the messages line up with the cases
    // in order.
    for (const auto& [title, time] : cases) {
        FillWritePage(title, "", 0, time);
        model_.Raise(blog::kPublishButton, form::ControlEvent::Clicked);
    }
    // A session the blog no longer knows.
    session_.SetCookieText("");
    FillWritePage("过期的登录", "", 0, "2026-01-02 03:04:05");
    model_.Raise(blog::kPublishButton, form::ControlEvent::Clicked);

    const std::vector<std::string> expected = {
        "发表文章失败！！\r\n" + tooLong, "发表文章失败！！\r\n发布时间格式不对",
        "发表文章失败！！\r\n发布时间格式不对", "发表文章失败！！\r\n登录已失效，请重新登录"};
    // The whole list is compared, so a fault that gave no message, or gave two, fails here as
    // well.
    EXPECT_EQ(messages_, expected);
    EXPECT_TRUE(Since(before).empty());
}

// Three good pages, a missing one and a repeated address: three articles land, nothing blank, nothing
// twice, and the log says so line by line.
TEST_F(PeerTest, BatchLandsEachGoodArticleOnce) {
    testsupport::FakeSourceSite site;
    const std::vector<std::pair<std::string, std::string>> pages = {
        {"批量一", "<p>第一篇 &amp; 图</p>"},
        {"批量二", "<p>第二篇</p>\r\n<p>两段</p>"},
        {"批量三", "<p>第三篇</p>"}};
    for (size_t i = 0; i < pages.size(); ++i) {
        // Pages are numbered from 1, so pages[0] is served as /p1.html. /missing.html is never
        // set, which is where the 404 in the log comes from.
        site.SetPage("/p" + std::to_string(i + 1) + ".html", ArticlePage(pages[i].first, pages[i].second));
    }
    const auto before = Articles();
    LogIn("admin", "peerpass123");
    ASSERT_EQ(Status(), "登录成功！！");
    TypeArticleMarkers();
    // The title is left empty because each article takes its own from the page. Tags, category and
    // time apply to the whole batch; position 3 is the category with id 2.
    FillWritePage("", "批量,测试", 3, "2026-02-03 04:05:06");
    const std::string p1 = site.Url("/p1.html"), p2 = site.Url("/p2.html"), p3 = site.Url("/p3.html"),
                      missing = site.Url("/missing.html");
    // The repeated p1 comes after two other addresses, so a check against only the previous one
    // would not catch it.
    model_.SetText("编辑框6", p1 + "\r\n" + missing + "\r\n" + p2 + "\r\n" + p1 + "\r\n" + p3 + "\r\n");
    collect::BatchPublisher(model_, session_);

    // One line per address, newest on top (a summary of the run may stand above them).
    const std::string log = text::Cp936ToUtf8(model_.Text("编辑框5"));
    // The queue read backwards: p3 was done last and stands on top, the first p1 at the bottom.
    // The failure in second place did not stop the addresses after it.
    const std::string lines = "成功：" + p3 + "\r\n跳过：" + p1 + "（本次已发布）\r\n成功：" + p2 +
                              "\r\n失败：" + missing + "（页面无法获取：404）\r\n成功：" + p1 + "\r\n";
    EXPECT_TRUE(log.ends_with(lines)) << log;
    const auto landed = Since(before);
    ASSERT_EQ(landed.size(), 3u);
    // Articles land in queue order, so the index into pages holds for the stored rows too, with
    // the missing and the repeated address leaving no gap.
    for (size_t i = 0; i < landed.size(); ++i) {
        EXPECT_EQ(landed[i].title, pages[i].first);
        EXPECT_EQ(landed[i].content, pages[i].second);
        EXPECT_EQ(landed[i].sortid, "2");
        EXPECT_EQ(landed[i].author, "1");
        EXPECT_EQ(landed[i].hide, "n");
        EXPECT_EQ(TagsOf(landed[i].gid), (std::vector<std::string>{"批量", "测试"}));
    }
}

// The same queue run twice with the publishing history: the second run skips every article the first
// saved, and each lands on the blog once.
TEST_F(PeerTest, ABatchRunTwiceWithTheHistoryPublishesEachArticleOnce) {
    testsupport::FakeSourceSite site;
    const std::vector<std::string> titles = {"两次一", "两次二"};
    std::string queue;
    for (size_t i = 0; i < titles.size(); ++i) {
        const std::string path = "/twice" + std::to_string(i + 1) + ".html";
        site.SetPage(path, ArticlePage(titles[i], "<p>正文</p>"));
        // Kept in a variable because the same text is typed into the queue box again for the
        // second run.
        queue += site.Url(path) + "\r\n";
    }
    char folder[] = "/tmp/quillmere-peer-history-XXXXXX";
    // mkdtemp replaces the X characters in place, so the path has to be a writable array. The new
    // folder guarantees that the history starts empty.
    ASSERT_NE(mkdtemp(folder), nullptr);
    // Assigned rather than designated: GCC 12 at -O3 warns falsely about the other members' strings.
    collect::BatchRunOptions options;
    options.historyFile = std::filesystem::path(folder) / "history.sqlite";
    const auto before = Articles();
    LogIn("admin", "peerpass123");
    ASSERT_EQ(Status(), "登录成功！！");
    TypeArticleMarkers();
    // Each run its own time: the blog itself would drop a repeat only when title and time both match.
    FillWritePage("", "", 1, "2026-03-04 05:06:07");
    model_.SetText("编辑框6", queue);
    collect::BatchPublisher(model_, session_, options);
    // The first run must have saved both articles, or the skips below would prove nothing.
    ASSERT_EQ(Since(before).size(), titles.size());

    // Emptied so that the log checked below comes from the second run alone.
    model_.SetText("编辑框5", "");
    model_.SetText(blog::kTimeBox, "2026-03-05 05:06:07");
    model_.SetText("编辑框6", queue);
    collect::BatchPublisher(model_, session_, options);
    const std::string log = text::Cp936ToUtf8(model_.Text("编辑框5"));
    // The comparison stops before the elapsed time, which differs from run to run.
    EXPECT_TRUE(log.starts_with("本次完成：成功 0，失败 0，跳过 2，用时 ")) << log;
    EXPECT_NE(log.find("跳过：" + site.Url("/twice1.html") + "（已发布过）"), std::string::npos) << log;
    const auto landed = Since(before);
    // Counted from before the first run, so two rows mean that the second run added none.
    ASSERT_EQ(landed.size(), titles.size());
    for (size_t i = 0; i < landed.size(); ++i) EXPECT_EQ(landed[i].title, titles[i]);
    std::filesystem::remove_all(folder);
}

// 图片本地化 against the real blog: the article lands once, published, pointing at files the blog
// serves with the source's bytes; 6.0.0 files them as the article's attachments and refuses WebP.
TEST_F(PeerTest, BatchWithImageLocalisationPointsAtTheBlogsOwnFiles) {
    testsupport::ImageSourceSite site;
    const std::string png = testsupport::TestImage("red.png");
    const std::string jpg = testsupport::TestImage("green.jpg");
    site.SetImage("/img/a.png", png, {.referer = site.Url("/p")});
    site.SetImage("/img/b.jpg", jpg, {.contentType = "image/jpeg"});
    site.SetImage("/img/c.webp", testsupport::TestImage("yellow.webp"), {.contentType = "image/webp"});
    site.SetImage("/img/fake.jpg", "<html>gone</html>", {.contentType = "image/jpeg"});
    const std::string content = "<p>图文</p><img src=\"" + site.Url("/img/a.png") +
                                "\"><img src=\"data:image/gif;base64,R0lGOD\" data-src=\"" +
                                site.Url("/img/b.jpg") + "\"><img src=\"" + site.Url("/img/c.webp") +
                                "\"><img src=\"" + site.Url("/img/fake.jpg") + "\">";
    site.SetPage("/p/img.html", ArticlePage("图片本地化", content));
    const auto before = Articles();
    LogIn("admin", "peerpass123");
    ASSERT_EQ(Status(), "登录成功！！");
    TypeArticleMarkers();
    FillWritePage("", "图片", 1, "2026-02-03 05:06:07");
    const std::string address = site.Url("/p/img.html");
    model_.SetText("编辑框6", address + "\r\n");
    collect::BatchRunOptions options;  // by field: see BatchPublisher's overload without options
    options.settings.localiseImages = true;
    collect::BatchPublisher(model_, session_, options);

    const std::string log = text::Cp936ToUtf8(model_.Text("编辑框5"));
    EXPECT_TRUE(log.ends_with("成功：" + address +
                              (Pro() ? "（1/4 张图片未能本地化）\r\n" : "（2/4 张图片未能本地化）\r\n")))
        << log;
    const auto landed = Since(before);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0].title, "图片本地化");
    EXPECT_EQ(landed[0].hide, "n");
    EXPECT_EQ(TagsOf(landed[0].gid), std::vector<std::string>{"图片"});

    // Every image the blog took is shown from the blog, as the bytes the source site served.
    const std::string prefix = " src=\"" + gPeer->SiteAddress() + "/content/uploadfile/";
    std::vector<std::string> shown;
    for (size_t at = landed[0].content.find(prefix); at != std::string::npos;
         at = landed[0].content.find(prefix, at + 1))
        shown.push_back(landed[0].content.substr(at + 6, landed[0].content.find('"', at + 6) - at - 6));
    const std::vector<std::string> expected =
        Pro() ? std::vector{png, jpg, testsupport::TestImage("yellow.webp")} : std::vector{png, jpg};
    ASSERT_EQ(shown.size(), expected.size()) << landed[0].content;
    for (size_t i = 0; i < shown.size(); ++i) {
        const http::Response served = http::ObjectFetch(shown[i]);
        EXPECT_EQ(served.body, expected[i]) << shown[i];
        EXPECT_EQ(served.status, 200);
    }
    EXPECT_NE(landed[0].content.find(site.Url("/img/fake.jpg")), std::string::npos);
    if (!Pro()) {
        EXPECT_NE(landed[0].content.find(site.Url("/img/c.webp")), std::string::npos);
        const auto attachments = gPeer->Sql(
            "SELECT COUNT(*) FROM emlog_attachment WHERE thumfor = 0 AND blogid = " + landed[0].gid);
        ASSERT_EQ(attachments.size(), 1u);
        EXPECT_EQ(attachments[0].at(0), "2");
    }
}

// An unregistered pro blog past 50 published articles refuses its write page: its text is shown and
// nothing is posted around it (its save page alone would still take the post).
TEST_F(PeerTest, ProFreeEditionLimitIsShownAndRespected) {
    if (!Pro()) GTEST_SKIP() << "a pro blog's limit";
    // The articles are inserted and deleted directly in the database, so the blog's cache file
    // knows nothing of them. It has to go after each such change. Removing a file that is not
    // there is no error.
    const auto dropCountCache = [] {
        std::filesystem::remove(std::filesystem::path(gPeer->SiteFolder()) / "content" / "cache" / "sta.php");
    };
    // seq_1_to_50 is a MariaDB sequence table that yields the numbers 1 to 50, one article each.
    // The shared title prefix is how the clean-up finds them again.
    gPeer->Sql(
        "INSERT INTO emlog_blog (title, content, excerpt, author, date, hide, checked, type) "
        "SELECT concat('filler ', seq), 'x', '', 1, 1767232800, 'n', 'y', 'blog' FROM seq_1_to_50");
    dropCountCache();
    // Taken after the filler articles, so only what the test itself publishes would show up in
    // Since().
    const auto before = Articles();
    LogIn("admin", "peerpass123");
    const std::string limit = "当前文章数已达到免费版上限，请完成正版注册后继续发布";
    // The limit shows up at login already, in place of the success text, because the login reads
    // the write page.
    EXPECT_EQ(Status(), limit);
    FillWritePage("超出上限", "", 0, "2026-03-04 05:06:07");
    editorContent_ = Cp936("<p>x</p>");
    model_.Raise(blog::kPublishButton, form::ControlEvent::Clicked);
    EXPECT_EQ(messages_, std::vector<std::string>{"发表文章失败！！\r\n" + limit});
    EXPECT_TRUE(Since(before).empty());

    // The other tests share this database and could not publish with the filler in place. The
    // checks above do not end the test when they fail, so the clean-up is still reached.
    gPeer->Sql("DELETE FROM emlog_blog WHERE title LIKE 'filler %'");
    dropCountCache();
}

}  // namespace
}  // namespace peertest
