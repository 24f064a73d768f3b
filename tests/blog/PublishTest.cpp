#include <gtest/gtest.h>

#include <chrono>

#include "BlogTestSupport.h"
#include "blog/PublishArticle.h"
#include "blog/PublishTemplate.h"
#include "http/FetchMessages.h"
#include "support/WallTime.h"

namespace {

using blogtest::BlogFixture;
using blogtest::BothGenerations;
using blogtest::Cp936;
using testsupport::FakeEmlog;
using testsupport::SecondsBetween;

constexpr std::string_view kGoodTime = "2020-05-20 08:03:07";

// Holds the tests tied to one generation: classic by default, pro where the test switches the fake
// before logging in.
class PublishTest : public BlogFixture {
protected:
    // Returns an empty request when nothing was saved, since back() on an empty list is undefined.
    // The checks on it then fail instead of crashing.
    testsupport::RawRequest LastSave() {
        const auto saves = RequestsFor("save_log.php");
        return saves.empty() ? testsupport::RawRequest{} : saves.back();
    }
};

// Takes the reason as UTF-8 and converts it. Text from FetchMessage is added outside this helper,
// because it must not be converted a second time.
std::string FailureBox(std::string_view reasonUtf8) {
    return Cp936("发表文章失败！！\r\n") + Cp936(reasonUtf8);
}

TEST_P(BothGenerations, HandWrittenArticleReachesTheBlog) {
    LogIn();
    model.SetText(blog::kTitleBox, Cp936("第一篇"));
    editorContent = Cp936("<p>正文</p>");
    model.SetText(blog::kTagsBox, Cp936("标签"));
    // Index 2 is the second category, as the placeholder takes index 0.
    model.SetComboIndex(blog::kCategoryCombo, 2);
    model.SetText(blog::kTimeBox, std::string(kGoodTime));
    ClickPublish();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Cp936("发表成功！！"));
    EXPECT_EQ(messages[0].icon, form::MessageIcon::None);
    const auto saved = fake.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Field("title"), "第一篇");
    EXPECT_EQ(saved[0].Field("content"), "<p>正文</p>");
    EXPECT_EQ(saved[0].Field("tag"), "标签");
    EXPECT_EQ(saved[0].Field("sort"), "2");
    EXPECT_EQ(saved[0].Field("postdate"), kGoodTime);
    EXPECT_EQ(saved[0].Field("author"), "1");
    EXPECT_TRUE(saved[0].published);
    if (!Pro()) {
        const testsupport::RawRequest save = RequestsFor("save_log.php").back();
        EXPECT_EQ(save.target, "/admin/save_log.php?action=add");
        EXPECT_EQ(save.Header("Content-Type"),
                  "multipart/form-data; boundary=----KovUleNzpcPwivhrerYiSDg3YNmT10vBiK");
        // The token cookie the write page set goes back with the save.
        EXPECT_NE(save.Header("Cookie").find(fake.TokenCookie()), std::string::npos);
        // Classic needs the token twice: as the cookie checked above and as this form field from
        // the write page.
        EXPECT_EQ(saved[0].Field("token"), fake.Token());
    }
}

// Every character reaches pro as it is; 6.0.0's tables hold nothing beyond the first plane, so there
// such a character goes as a numeric character reference, in every field.
TEST_P(BothGenerations, CharactersBeyondTheFirstPlaneReachTheBlog) {
    LogIn();
    const std::string text = "✓ • 😀 𠀀 한국어 €";
    const std::string stored = Pro() ? text : "✓ • &#x1F600; &#x20000; 한국어 €";
    model.SetText(blog::kTitleBox, Cp936(text));
    editorContent = Cp936("<p>" + text + "</p>");
    model.SetText(blog::kTagsBox, Cp936(text + ",😀"));
    model.SetText(blog::kTimeBox, std::string(kGoodTime));
    ClickPublish();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Cp936("发表成功！！"));
    const auto saved = fake.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Field("title"), stored);
    EXPECT_EQ(saved[0].Field("content"), "<p>" + stored + "</p>");
    EXPECT_EQ(saved[0].Field("tag"), stored + (Pro() ? ",😀" : ",&#x1F600;"));
}

// What the blog would refuse only with an SQL error page never goes out; the box says why.
// The blog in another zone than this computer's: an untouched 发布于 sends the blog's time at the
// moment of the publish, a typed one goes as typed.
TEST_P(BothGenerations, AnArticleIsDatedInTheBlogsTimeUnlessATimeWasTyped) {
    fake.SetClockOffset(std::chrono::hours(13));
    LogIn();
    const std::string offered = model.Text(blog::kTimeBox);
    EXPECT_EQ(offered, session.OfferedTime());
    // As if the publish came an hour after the login.
    const auto now = std::chrono::system_clock::now();
    session.SetClock(blog::BlogClock::FromBlogTime(session.Clock().TimeAt(now + std::chrono::hours(1)), now));
    model.SetText(blog::kTitleBox, Cp936("按博客的时间"));
    editorContent = "<p>x</p>";
    ClickPublish();
    model.SetText(blog::kTitleBox, Cp936("按输入的时间"));
    model.SetText(blog::kTimeBox, std::string(kGoodTime));
    ClickPublish();

    const auto saved = fake.SavedArticles();
    ASSERT_EQ(saved.size(), 2u);
    const long long late = SecondsBetween(offered, saved[0].Field("postdate"));
    EXPECT_GE(late, 3600) << saved[0].Field("postdate");
    EXPECT_LE(late, 3600 + 60) << saved[0].Field("postdate");
    EXPECT_EQ(saved[1].Field("postdate"), kGoodTime);
}

TEST(PublishTime, ATypedTimeGoesAsTypedTheOfferedOneBecomesNow) {
    blog::BlogSession session;
    const auto now = std::chrono::system_clock::now();
    session.SetClock(blog::BlogClock::FromBlogTime("2020-01-01 00:00:00", now - std::chrono::hours(2)));
    // Before any login nothing was offered: the box is what goes.
    EXPECT_EQ(blog::PublishTime("2021-02-03 04:05:06", session), "2021-02-03 04:05:06");
    EXPECT_EQ(blog::PublishTime("", session), "");
    session.SetOfferedTime("2020-01-01 00:00:00");
    const std::string dated = blog::PublishTime("2020-01-01 00:00:00", session);
    EXPECT_GE(SecondsBetween("2020-01-01 02:00:00", dated), 0) << dated;
    EXPECT_LE(SecondsBetween("2020-01-01 02:00:00", dated), 60) << dated;
    for (const char* typed : {"2021-02-03 04:05:06", "", "2020-01-01 00:00:01"})
        EXPECT_EQ(blog::PublishTime(typed, session), typed) << typed;
}

TEST_P(BothGenerations, TitleAndTimeAreCheckedBeforeSending) {
    LogIn();
    const size_t longest = Pro() ? 512 : 255;
    const std::string longTitleReason = "标题超过" + std::to_string(longest) + "个字";
    std::string longestChinese;
    for (size_t i = 0; i < longest; ++i) longestChinese += "字";
    struct Case {
        std::string label;
        std::string titleUtf8;
        std::string time;
        std::string reason;  // empty: saved
    };
    const std::vector<Case> cases = {
        {"longest title, in characters not bytes", longestChinese, std::string(kGoodTime), ""},
        {"one character more", longestChinese + "x", std::string(kGoodTime), longTitleReason},
        {"blanks around do not count", "  " + longestChinese + " ", "2020-05-21 08:03:07", ""},
        // An emoji is one character to pro; 6.0.0 stores it as its nine-character reference.
        {"emoji counted as stored", longestChinese.substr(0, 3 * (longest - 9)) + "😀", "2020-05-22 08:03:07",
         ""},
        {"emoji one character too many", longestChinese.substr(0, 3 * (longest - 8)) + "😀",
         "2020-05-23 08:03:07", Pro() ? "" : longTitleReason},
        {"empty time", "a", "", "发布时间格式不对"},
        {"date only", "b", "2020-05-20", "发布时间格式不对"},
        {"slashes", "c", "2020/05/20 08:03:07", "发布时间格式不对"},
        {"no such month", "d", "2020-13-20 08:03:07", "发布时间格式不对"},
        {"no such day", "e", "2021-02-29 08:03:07", "发布时间格式不对"},
        {"hour 24", "f", "2020-05-20 24:00:00", "发布时间格式不对"},
        {"trailing blank", "g", "2020-05-20 08:03:07 ", "发布时间格式不对"},
        {"leap day", "h", "2024-02-29 23:59:59", ""},
    };
    for (const Case& c : cases) {
        messages.clear();
        const size_t before = fake.SavedArticles().size();
        const size_t requestsBefore = RequestsFor(SaveScript()).size();
        model.SetText(blog::kTitleBox, Cp936(c.titleUtf8));
        model.SetText(blog::kTimeBox, c.time);
        ClickPublish();
        ASSERT_EQ(messages.size(), 1u) << c.label;
        if (c.reason.empty()) {
            EXPECT_EQ(messages[0].text, Cp936("发表成功！！")) << c.label;
            EXPECT_EQ(fake.SavedArticles().size(), before + 1) << c.label;
        } else {
            EXPECT_EQ(messages[0].text, FailureBox(c.reason)) << c.label;
            EXPECT_EQ(RequestsFor(SaveScript()).size(), requestsBefore) << c.label;
        }
    }
}

TEST_P(BothGenerations, ExpiredLoginAndSilentBlogAreTheReasons) {
    LogIn();
    model.SetText(blog::kTitleBox, "T");
    model.SetText(blog::kTimeBox, std::string(kGoodTime));
    // The blog forgot us: no auth cookie goes with the save.
    session.SetCookieText(Pro() ? "" : fake.TokenCookie());
    ClickPublish();
    session.SetSiteAddress("http://127.0.0.1:1");
    ClickPublish();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, FailureBox("登录已失效，请重新登录"));
    EXPECT_EQ(messages[0].icon, form::MessageIcon::Error);
    EXPECT_EQ(messages[1].text,
              FailureBox("博客没有回应：") + http::FetchMessage(http::FetchFailure::SendFailed));
    EXPECT_TRUE(fake.SavedArticles().empty());
}

// The number sent is the option's own value; by position it would be wrong for the second list.
TEST_P(BothGenerations, SortFieldCarriesTheChosenOptionsValue) {
    struct Case {
        const char* label;
        std::vector<testsupport::FakeCategory> categories;
        int index;
        std::string expected;
    };
    // With the values 7, 3 and 12, index 2 must send "3", where the position would give 2. An
    // index of -1, with nothing selected, sends "-1", the same as the placeholder.
    const std::vector<Case> cases = {
        {"item 0", {{"1", "A"}, {"2", "B"}}, 0, "-1"},
        {"item 2, ids in order", {{"1", "A"}, {"2", "B"}}, 2, "2"},
        {"none selected", {{"1", "A"}, {"2", "B"}}, -1, "-1"},
        {"ids out of order", {{"7", "A"}, {"3", "B"}, {"12", "C", true}}, 2, "3"},
        {"sub-category", {{"7", "A"}, {"3", "B"}, {"12", "C", true}}, 3, "12"},
    };
    int n = 0;
    for (const Case& c : cases) {
        fake.SetCategories(c.categories);
        // A login appends its categories to the list, so without clearing, the index would pick
        // from the previous round's entries.
        model.ClearCombo(blog::kCategoryCombo);
        LogIn();
        model.SetComboIndex(blog::kCategoryCombo, c.index);
        model.SetText(blog::kTitleBox, "T" + std::to_string(++n));
        model.SetText(blog::kTimeBox, std::string(kGoodTime));
        EXPECT_EQ(blog::CategoryNumber(model), c.expected) << c.label;
        ClickPublish();
        // The newest article is the last one, and earlier rounds stay in the list.
        const auto saved = fake.SavedArticles();
        ASSERT_FALSE(saved.empty()) << c.label;
        EXPECT_EQ(saved.back().Field("sort"), c.expected) << c.label;
    }
}

TEST_P(BothGenerations, PlaceholderTextInTheArticleArrivesAsWritten) {
    LogIn();
    model.SetText(blog::kTitleBox, Cp936("说说[内容]占位"));
    model.SetText(blog::kTimeBox, std::string(kGoodTime));
    // Both names are placeholders of the classic template, so a second filling pass would put the
    // real token into the public article.
    editorContent = "<p>[token] and [author]</p>";
    ClickPublish();
    const auto saved = fake.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Field("title"), "说说[内容]占位");
    EXPECT_EQ(saved[0].Field("content"), "<p>[token] and [author]</p>");
}

// An article without title and body is refused before anything is sent; one with either goes out.
TEST_P(BothGenerations, EmptyArticleIsRefusedWithTheReason) {
    LogIn();
    struct Case {
        const char* label;
        std::string title;
        std::string content;
        bool empty;
    };
    const Case cases[] = {
        {"nothing at all", "", "", true},
        {"blanks and an empty paragraph", "  \t", "<p><br /></p>\r\n", true},
        {"a non-breaking space only", " ", "<p>&nbsp;</p>", true},
        {"a picture only", "", "<p><img src=\"http://x/a.png\" /></p>", false},
        {"a video only", "", "<VIDEO src=\"http://x/a.mp4\"></VIDEO>", false},
        {"text only", "", "<p>x</p>", false},
        {"a title only", "T", "", false},
    };
    for (const Case& c : cases) {
        messages.clear();
        const size_t requestsBefore = RequestsFor(SaveScript()).size();
        model.SetText(blog::kTitleBox, c.title);
        model.SetText(blog::kTimeBox, std::string(kGoodTime));
        editorContent = c.content;
        ClickPublish();
        ASSERT_EQ(messages.size(), 1u) << c.label;
        if (c.empty) {
            EXPECT_EQ(messages[0].text, FailureBox("文章是空的：没有标题，也没有内容")) << c.label;
            EXPECT_EQ(messages[0].icon, form::MessageIcon::Error) << c.label;
            EXPECT_EQ(RequestsFor(SaveScript()).size(), requestsBefore) << c.label;
        } else {
            EXPECT_EQ(messages[0].text, Cp936("发表成功！！")) << c.label;
        }
    }
}

// The empty time alone stops an article that has a title.
TEST_F(PublishTest, EmptyFieldsAreNotSent) {
    model.SetText(blog::kTitleBox, "T");
    session.SetSiteAddress(fake.SiteAddress());
    session.SetWriteForm({"t", "a"});
    model.AddComboItem(blog::kCategoryCombo, "x", "-1");
    model.SetComboIndex(blog::kCategoryCombo, 0);
    ClickPublish();
    EXPECT_TRUE(fake.Requests().empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, FailureBox("发布时间格式不对"));
    EXPECT_EQ(messages[0].icon, form::MessageIcon::Error);
}

// 6.x answers a refused token with its message page; the reason is its text.
TEST_F(PublishTest, BlogsOwnMessageIsTheReason) {
    LogIn();
    model.SetText(blog::kTitleBox, "T");
    session.SetCookieText(fake.SessionCookie() + "; " + fake.AuthCookie());
    model.SetText(blog::kTimeBox, std::string(kGoodTime));
    ClickPublish();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, FailureBox(FakeEmlog::kTokenErrorText));
    EXPECT_TRUE(fake.SavedArticles().empty());
}

TEST_F(PublishTest, ContentHoldingTheDelimiterIsSentUnderAFreshBoundary) {
    LogIn();
    const std::string delimiter = "--" + std::string(blog::kPublishBoundary);
    // The content imitates the end of its own field followed by an ishide part set to "y". Under
    // the fixed boundary the blog would read that as a real field.
    editorContent =
        "<p>x</p>\r\n" + delimiter + "\r\nContent-Disposition: form-data; name=\"ishide\"\r\n\r\ny";
    model.SetText(blog::kTitleBox, "T");
    model.SetText(blog::kTimeBox, std::string(kGoodTime));
    ClickPublish();

    const testsupport::RawRequest save = LastSave();
    const std::string contentType = save.Header("Content-Type");
    EXPECT_TRUE(contentType.starts_with("multipart/form-data; boundary=----")) << contentType;
    // The header must name the same fresh boundary as the body; with the old one the blog would
    // split the article at the text inside it.
    EXPECT_EQ(contentType.find(blog::kPublishBoundary), std::string::npos);
    const auto saved = fake.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    // Fourteen fields, the template's own count, show that the content added none.
    ASSERT_EQ(saved[0].fields.size(), 14u);
    EXPECT_EQ(saved[0].Field("content"),
              "<p>x</p>\r\n" + delimiter + "\r\nContent-Disposition: form-data; name=\"ishide\"\r\n\r\ny");
    EXPECT_EQ(saved[0].Field("ishide"), "");
    EXPECT_EQ(saved[0].Field("title"), "T");
}

// pro's save is form-encoded: article text cannot add a field, and it is published, not a draft.
TEST_F(PublishTest, ProSaveIsOneFormEncodedPublish) {
    // The switch has to come before LogIn, because the login finds out the generation that
    // publishing then follows.
    fake.SetVersion(FakeEmlog::Version::Pro);
    LogIn();
    model.SetText(blog::kTitleBox, Cp936("标题&pubPost=&ishide=y"));
    editorContent = "<p>a=b&c=d+e%20</p>";
    model.SetText(blog::kTagsBox, Cp936("甲,乙"));
    // No time is set here: the pro login already filled the time box from the write page.
    ClickPublish();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Cp936("发表成功！！"));
    const auto saves = RequestsFor("article_save.php");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // The title contains "pubPost=" and "ishide=y". Unescaped, they would be read as fields of
    // their own, so these two lines check that the real fields win.
    EXPECT_EQ(testsupport::FormValue(saves[0].body, "pubPost"), "立即发布");
    EXPECT_EQ(testsupport::FormValue(saves[0].body, "ishide"), "");
    const auto saved = fake.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Field("title"), "标题&pubPost=&ishide=y");
    // The + and the %20 must arrive literally. Sent unescaped, both would be decoded to blanks.
    EXPECT_EQ(saved[0].Field("content"), "<p>a=b&c=d+e%20</p>");
    EXPECT_EQ(saved[0].Field("tag"), "甲,乙");
    EXPECT_TRUE(saved[0].published);
}

}  // namespace
