#include <gtest/gtest.h>

#include <cctype>
#include <ctime>

#include "BlogTestSupport.h"
#include "blog/BlogLogin.h"

namespace {

using blogtest::BlogFixture;
using blogtest::Cp936;
using testsupport::FakeEmlog;

std::vector<std::pair<std::string, std::string>> ComboItems(form::MemoryControlModel& model) {
    std::vector<std::pair<std::string, std::string>> items;
    for (int i = 0; i < model.ComboCount(blog::kCategoryCombo); ++i)
        items.emplace_back(model.ComboItemText(blog::kCategoryCombo, i),
                           model.ComboItemData(blog::kCategoryCombo, i));
    return items;
}

using LoginTest = BlogFixture;

TEST_F(LoginTest, GoodLoginKeepsTheBlogsCookiesAndReadsTheWritePage) {
    fake.SetCategories({{"1", "Tech"}, {"2", "生活"}, {"5", "Sub", true}});
    session.SetCookieText("stale=1; PHPSESSID=old");
    const std::time_t before = std::time(nullptr);
    ClickLogin();

    EXPECT_EQ(model.Text(blog::kStatusLabel), Cp936("登录成功！！"));
    const auto logins = RequestsFor("action=login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].method, "POST");
    EXPECT_FALSE(logins[0].HasHeader("Cookie")) << logins[0].Header("Cookie");

    // The write page is asked for with exactly the two cookies the login set, in their order.
    const auto writes = RequestsFor("write_log.php");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].Header("Cookie"), fake.SessionCookie() + "; " + fake.AuthCookie());
    // Its token cookie is merged in front of them, for the save to send back.
    EXPECT_EQ(session.CookieText(),
              fake.TokenCookie() + "; " + fake.SessionCookie() + "; " + fake.AuthCookie());

    const std::vector<std::pair<std::string, std::string>> expected = {
        {Cp936("选择分类..."), "-1"}, {"Tech", "1"}, {Cp936("生活"), "2"}, {"      Sub", "5"}};
    EXPECT_EQ(ComboItems(model), expected);
    EXPECT_EQ(model.ComboIndex(blog::kCategoryCombo), 0);

    const std::string time = model.Text(blog::kTimeBox);
    ASSERT_EQ(time.size(), 19u) << time;
    for (size_t i = 0; i < time.size(); ++i) {
        const char expected = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : '0';
        if (expected == '0') {
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(time[i]))) << time;
        } else {
            EXPECT_EQ(time[i], expected) << time;
        }
    }
    std::tm shown{};
    strptime(time.c_str(), "%Y-%m-%d %H:%M:%S", &shown);
    shown.tm_isdst = -1;
    const std::time_t shownTime = std::mktime(&shown);
    EXPECT_GE(shownTime, before - 1);
    EXPECT_LE(shownTime, std::time(nullptr) + 1);

    EXPECT_EQ(session.WriteForm().formToken, fake.Token());
    EXPECT_EQ(session.WriteForm().authorId, "\"1\"");
    EXPECT_EQ(session.WriteForm().authorId.size(), 3u);
    EXPECT_EQ(afterLoginRuns, 1);
}

TEST_F(LoginTest, RefusedLoginShowsTheBlogsReasonInEitherMarkup) {
    struct Case {
        const char* label;
        FakeEmlog::Version version;
        FakeEmlog::Refusal refusal;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"5.x login-error", FakeEmlog::Version::Emlog5, FakeEmlog::Refusal::VersionMarkup,
         Cp936(FakeEmlog::kRefusalText)},
        {"6.x alert-danger", FakeEmlog::Version::Emlog6, FakeEmlog::Refusal::VersionMarkup,
         Cp936(FakeEmlog::kRefusalText)},
        {"no message block", FakeEmlog::Version::Emlog6, FakeEmlog::Refusal::NoMessage, ""},
    };
    model.SetText(blog::kPasswordBox, "wrong");
    session.SetWriteForm({"oldToken", "oldAuthor"});
    int runs = 0;
    for (const Case& c : cases) {
        fake.SetVersion(c.version);
        fake.SetRefusal(c.refusal);
        model.SetText(blog::kStatusLabel, "before");
        ClickLogin();
        EXPECT_EQ(model.Text(blog::kStatusLabel), c.expected) << c.label;
        EXPECT_EQ(afterLoginRuns, ++runs) << c.label;
    }
    EXPECT_TRUE(RequestsFor("write_log.php").empty());
    EXPECT_EQ(model.ComboCount(blog::kCategoryCombo), 0);
    EXPECT_EQ(session.CookieText(), "");
    EXPECT_EQ(session.WriteForm().formToken, "oldToken");
}

TEST_F(LoginTest, UnreachableBlogLeavesTheLabelEmpty) {
    model.SetText(blog::kSiteAddressBox, "http://127.0.0.1:1");
    model.SetText(blog::kStatusLabel, "before");
    session.SetCookieText("a=1");
    ClickLogin();
    EXPECT_EQ(model.Text(blog::kStatusLabel), "");
    EXPECT_EQ(session.CookieText(), "");
    EXPECT_EQ(session.SiteAddress(), "http://127.0.0.1:1");
    EXPECT_EQ(afterLoginRuns, 1);
}

// Passwords travel form-encoded as UTF-8, so the blog reads back what was typed.
TEST_F(LoginTest, PasswordsWithFormCharactersAndChineseLogIn) {
    for (const std::string password : {"a&b=c", "p+q%25r s&pw=x", "密码&中文", "100%"}) {
        fake.SetAccount("作者 one", password);
        model.SetText(blog::kAccountCombo, Cp936("作者 one"));
        model.SetText(blog::kPasswordBox, Cp936(password));
        ClickLogin();
        EXPECT_EQ(model.Text(blog::kStatusLabel), Cp936("登录成功！！")) << password;
        const auto logins = RequestsFor("action=login");
        ASSERT_FALSE(logins.empty());
        EXPECT_EQ(testsupport::FormValue(logins.back().body, "pw"), password);
        EXPECT_EQ(testsupport::FormValue(logins.back().body, "user"), "作者 one");
    }
}

TEST_F(LoginTest, EveryLoginAppendsTheCategoriesAgain) {
    ClickLogin();
    ClickLogin();
    const auto items = ComboItems(model);
    ASSERT_EQ(items.size(), 6u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(items[i], items[i + 3]);
    EXPECT_EQ(model.ComboIndex(blog::kCategoryCombo), 0);
}

TEST_F(LoginTest, SiteAddressIsJoinedAsTyped) {
    model.SetText(blog::kSiteAddressBox, fake.SiteAddress() + "/");
    ClickLogin();
    const auto requests = fake.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "//admin/index.php?action=login");
    EXPECT_EQ(requests[1].target, "//admin/write_log.php");
    EXPECT_EQ(session.SiteAddress(), fake.SiteAddress() + "/");
}

TEST_F(LoginTest, WritePageWithoutLoginFindsNothing) {
    session.SetSiteAddress(fake.SiteAddress());
    session.SetWriteForm({"oldToken", "oldAuthor"});
    blog::ScrapeWritePage(model, session);
    EXPECT_EQ(model.ComboCount(blog::kCategoryCombo), 0);
    EXPECT_EQ(session.WriteForm().formToken, "");
    EXPECT_EQ(session.WriteForm().authorId, "");
}

}  // namespace
