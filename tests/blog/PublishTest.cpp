#include <gtest/gtest.h>

#include "BlogTestSupport.h"
#include "blog/PublishArticle.h"
#include "blog/PublishTemplate.h"

namespace {

using blogtest::BlogFixture;
using blogtest::Cp936;
using blogtest::ReadFixture;

class PublishTest : public BlogFixture {
protected:
    void LogIn() {
        ClickLogin();
        ASSERT_EQ(model.Text(blog::kStatusLabel), Cp936("登录成功！！"));
    }
    testsupport::RawRequest LastSave() {
        const auto saves = RequestsFor("save_log.php");
        return saves.empty() ? testsupport::RawRequest{} : saves.back();
    }
};

TEST_F(PublishTest, HandWrittenArticleReachesTheBlog) {
    LogIn();
    model.SetText(blog::kTitleBox, Cp936("第一篇"));
    editorContent = Cp936("<p>正文</p>");
    model.SetText(blog::kTagsBox, Cp936("标签"));
    model.SetComboIndex(blog::kCategoryCombo, 2);
    model.SetText(blog::kTimeBox, "2020-05-20 08:03:07");
    ClickPublish();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Cp936("发表成功！！"));
    EXPECT_EQ(messages[0].icon, form::MessageIcon::None);

    const testsupport::RawRequest save = LastSave();
    EXPECT_EQ(save.target, "/admin/save_log.php?action=add");
    EXPECT_EQ(save.Header("Content-Type"),
              "multipart/form-data; boundary=----KovUleNzpcPwivhrerYiSDg3YNmT10vBiK");
    // The token cookie the write page set goes back with the save.
    EXPECT_NE(save.Header("Cookie").find(fake.TokenCookie()), std::string::npos);

    const auto saved = fake.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Field("title"), "第一篇");
    EXPECT_EQ(saved[0].Field("content"), "<p>正文</p>");
    EXPECT_EQ(saved[0].Field("tag"), "标签");
    EXPECT_EQ(saved[0].Field("sort"), "2");
    EXPECT_EQ(saved[0].Field("postdate"), "2020-05-20 08:03:07");
    EXPECT_EQ(saved[0].Field("token"), fake.Token());
    EXPECT_EQ(saved[0].Field("author"), "\"1\"");
}

TEST_F(PublishTest, EmptyFieldsGoOnTheWireAsTheFixture) {
    session.SetSiteAddress(fake.SiteAddress());
    session.SetWriteForm({"t", "a"});
    model.AddComboItem(blog::kCategoryCombo, "x", "-1");
    model.SetComboIndex(blog::kCategoryCombo, 0);
    ClickPublish();
    EXPECT_EQ(LastSave().body, ReadFixture("empty-fields-body.txt"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Cp936("发表文章失败！！"));
    EXPECT_EQ(messages[0].icon, form::MessageIcon::Error);
}

// The number sent is the option's own value; by position it would be wrong for the second list.
TEST_F(PublishTest, SortFieldCarriesTheChosenOptionsValue) {
    struct Case {
        const char* label;
        std::vector<testsupport::FakeCategory> categories;
        int index;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"item 0", {{"1", "A"}, {"2", "B"}}, 0, "-1"},
        {"item 2, ids in order", {{"1", "A"}, {"2", "B"}}, 2, "2"},
        {"none selected", {{"1", "A"}, {"2", "B"}}, -1, "-1"},
        {"ids out of order", {{"7", "A"}, {"3", "B"}, {"12", "C", true}}, 2, "3"},
        {"sub-category", {{"7", "A"}, {"3", "B"}, {"12", "C", true}}, 3, "12"},
    };
    for (const Case& c : cases) {
        fake.SetCategories(c.categories);
        model.ClearCombo(blog::kCategoryCombo);
        LogIn();
        model.SetComboIndex(blog::kCategoryCombo, c.index);
        EXPECT_EQ(blog::CategoryNumber(model), c.expected) << c.label;
        ClickPublish();
        const auto saved = fake.SavedArticles();
        ASSERT_FALSE(saved.empty()) << c.label;
        EXPECT_EQ(saved.back().Field("sort"), c.expected) << c.label;
    }
}

TEST_F(PublishTest, BlogRefusalShowsTheFailure) {
    // Never logged in: no cookies, no token.
    session.SetSiteAddress(fake.SiteAddress());
    ClickPublish();
    // Logged in, but without the token cookie of the write page the blog answers "token error".
    LogIn();
    session.SetCookieText(fake.SessionCookie() + "; " + fake.AuthCookie());
    ClickPublish();
    // No answer at all.
    session.SetSiteAddress("http://127.0.0.1:1");
    ClickPublish();

    ASSERT_EQ(messages.size(), 3u);
    for (const blogtest::ShownMessage& message : messages) {
        EXPECT_EQ(message.text, Cp936("发表文章失败！！"));
        EXPECT_EQ(message.icon, form::MessageIcon::Error);
    }
    EXPECT_TRUE(fake.SavedArticles().empty());
}

TEST_F(PublishTest, PlaceholderTextInTheArticleArrivesAsWritten) {
    LogIn();
    model.SetText(blog::kTitleBox, Cp936("说说[内容]占位"));
    editorContent = "<p>[token] and [author]</p>";
    ClickPublish();
    const auto saved = fake.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Field("title"), "说说[内容]占位");
    EXPECT_EQ(saved[0].Field("content"), "<p>[token] and [author]</p>");
    EXPECT_EQ(saved[0].Field("token"), fake.Token());
}

TEST_F(PublishTest, ContentHoldingTheDelimiterIsSentUnderAFreshBoundary) {
    LogIn();
    const std::string delimiter = "--" + std::string(blog::kPublishBoundary);
    editorContent =
        "<p>x</p>\r\n" + delimiter + "\r\nContent-Disposition: form-data; name=\"ishide\"\r\n\r\ny";
    model.SetText(blog::kTitleBox, "T");
    ClickPublish();

    const testsupport::RawRequest save = LastSave();
    const std::string contentType = save.Header("Content-Type");
    EXPECT_TRUE(contentType.starts_with("multipart/form-data; boundary=----")) << contentType;
    EXPECT_EQ(contentType.find(blog::kPublishBoundary), std::string::npos);
    const auto saved = fake.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_EQ(saved[0].fields.size(), 14u);
    EXPECT_EQ(saved[0].Field("content"), editorContent);
    EXPECT_EQ(saved[0].Field("ishide"), "");
    EXPECT_EQ(saved[0].Field("title"), "T");
}

}  // namespace
