#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ctime>

#include "BlogTestSupport.h"
#include "blog/BlogLogin.h"
#include "http/FetchMessages.h"
#include "support/ScriptedServer.h"
#include "text/EventHook.h"

namespace {

using blogtest::BlogFixture;
using blogtest::BothGenerations;
using blogtest::Cp936;
using testsupport::FakeEmlog;

// Pairs the shown text with the option value in combo order, so one comparison covers names,
// values and their sequence.
std::vector<std::pair<std::string, std::string>> ComboItems(form::MemoryControlModel& model) {
    std::vector<std::pair<std::string, std::string>> items;
    for (int i = 0; i < model.ComboCount(blog::kCategoryCombo); ++i)
        items.emplace_back(model.ComboItemText(blog::kCategoryCombo, i),
                           model.ComboItemData(blog::kCategoryCombo, i));
    return items;
}

// Checks the shape first, then the moment. A failed ASSERT here leaves this helper but not the
// calling test. The caller must take `before` ahead of the click, since it is the lower bound.
void ExpectLocalTimeNow(const std::string& time, std::time_t before) {
    ASSERT_EQ(time.size(), 19u) << time;
    for (size_t i = 0; i < time.size(); ++i) {
        // Here '0' stands for any digit. Positions 4 and 7 want '-', 10 a blank, 13 and 16 ':', so
        // "2020-05-20 08:03:07" with its 19 characters fits.
        const char expected = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : '0';
        if (expected == '0') {
            // The cast is needed because isdigit is undefined for negative values, which a plain
            // char above 0x7F can be.
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(time[i]))) << time;
        } else {
            EXPECT_EQ(time[i], expected) << time;
        }
    }
    std::tm shown{};
    strptime(time.c_str(), "%Y-%m-%d %H:%M:%S", &shown);
    // With -1 mktime works out daylight saving itself. The 0 from the zeroed struct would claim
    // standard time, and a summer time could come out an hour off.
    shown.tm_isdst = -1;
    const std::time_t shownTime = std::mktime(&shown);
    EXPECT_GE(shownTime, before - 1);
    EXPECT_LE(shownTime, std::time(nullptr) + 1);
}

using LoginTest = BlogFixture;

TEST_F(LoginTest, GoodLoginKeepsTheBlogsCookiesAndReadsTheWritePage) {
    session.SetCookieText("stale=1; PHPSESSID=old");
    const std::time_t before = std::time(nullptr);
    ClickLogin();

    EXPECT_EQ(model.Text(blog::kStatusLabel), Cp936("登录成功！！"));
    const auto loginRequests = RequestsFor("action=login");
    ASSERT_EQ(loginRequests.size(), 1u);
    EXPECT_EQ(loginRequests[0].method, "POST");
    EXPECT_FALSE(loginRequests[0].HasHeader("Cookie")) << loginRequests[0].Header("Cookie");

    // The write page is asked for with exactly the two cookies the login set, in their order.
    const auto writes = RequestsFor("write_log.php");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].Header("Cookie"), fake.SessionCookie() + "; " + fake.AuthCookie());
    // Its token cookie is merged in front of them, for the save to send back.
    EXPECT_EQ(session.CookieText(),
              fake.TokenCookie() + "; " + fake.SessionCookie() + "; " + fake.AuthCookie());
    ExpectLocalTimeNow(model.Text(blog::kTimeBox), before);
    EXPECT_EQ(session.WriteForm().formToken, fake.Token());
    EXPECT_EQ(session.Generation(), blog::BlogGeneration::Classic);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_TRUE(logins[0].loggedIn);
    EXPECT_EQ(logins[0].password, "secret");
    EXPECT_FALSE(model.Disabled(blog::kLoginButton));
}

TEST_P(BothGenerations, GoodLoginFillsCategoriesAuthorAndTime) {
    // The flag on the third entry makes it a sub-category, which the combo shows behind six
    // blanks.
    fake.SetCategories({{"1", "Tech"}, {"2", "生活"}, {"5", "Sub", true}});
    const std::time_t before = std::time(nullptr);
    LogIn();
    // The placeholder sits at index 0 with value -1, so the fake's own categories start at index
    // 1.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {Cp936("选择分类..."), "-1"}, {"Tech", "1"}, {Cp936("生活"), "2"}, {"      Sub", "5"}};
    EXPECT_EQ(ComboItems(model), expected);
    EXPECT_EQ(model.ComboIndex(blog::kCategoryCombo), 0);
    // Sent as the bare number: with its quotes the article lands as author 0.
    EXPECT_EQ(session.WriteForm().authorId, "1");
    EXPECT_EQ(session.Generation(), Pro() ? blog::BlogGeneration::Pro : blog::BlogGeneration::Classic);
    if (Pro()) {
        // pro gives the time of a new article in its own time zone.
        EXPECT_EQ(model.Text(blog::kTimeBox), "2026-12-24 17:48:16");
        EXPECT_EQ(RequestsFor("write_log.php").size(), 0u);
        EXPECT_EQ(RequestsFor("article.php?action=write").size(), 1u);
    } else {
        ExpectLocalTimeNow(model.Text(blog::kTimeBox), before);
    }
}

// Each login replaces the list: a second login to the same blog lists its categories once, one to
// another blog lists only that blog's, and a login that fails leaves none of an earlier blog's.
TEST_P(BothGenerations, EachLoginReplacesTheCategoryList) {
    fake.SetCategories({{"1", "Tech"}, {"2", "Life"}});
    LogIn();
    LogIn();
    using Items = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(ComboItems(model), (Items{{Cp936("选择分类..."), "-1"}, {"Tech", "1"}, {"Life", "2"}}));

    FakeEmlog other;
    other.SetVersion(GetParam());
    other.SetCategories({{"7", "Other"}});
    model.SetText(blog::kSiteAddressBox, other.SiteAddress());
    LogIn();
    EXPECT_EQ(ComboItems(model), (Items{{Cp936("选择分类..."), "-1"}, {"Other", "7"}}));
    EXPECT_EQ(model.ComboIndex(blog::kCategoryCombo), 0);

    session.SetClock(blog::BlogClock::FromBlogTime("2030-01-01 00:00:00", std::chrono::system_clock::now()));
    model.SetText(blog::kPasswordBox, "wrong");
    ClickLogin();
    EXPECT_EQ(model.ComboCount(blog::kCategoryCombo), 0);
    // Nor is the other blog's clock this one's.
    EXPECT_FALSE(session.Clock().KnowsBlogTime());
}

TEST_P(BothGenerations, WrongPasswordShowsTheBlogsReasonAndRemembersNothing) {
    model.SetText(blog::kPasswordBox, "wrong");
    // The planted values must survive a refusal: the write page is not fetched, so nothing may
    // replace them.
    session.SetWriteForm({"oldToken", "oldAuthor"});
    ClickLogin();
    EXPECT_EQ(model.Text(blog::kStatusLabel),
              Cp936(Pro() ? FakeEmlog::kProRefusalText : FakeEmlog::kRefusalText));
    // The word "write" occurs in both write_log.php and article.php?action=write, so one check
    // serves both generations.
    EXPECT_TRUE(RequestsFor("write").empty());
    EXPECT_EQ(model.ComboCount(blog::kCategoryCombo), 0);
    EXPECT_EQ(session.WriteForm().formToken, "oldToken");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_FALSE(logins[0].loggedIn);
}

// Passwords travel form-encoded as the widget's UTF-8, so the blog reads back what was typed, also
// what cp936 lacks.
TEST_P(BothGenerations, PasswordsWithFormCharactersAndAnyScriptLogIn) {
    // In the third password an unescaped & would end the field and start a second pw, the + would
    // be read as a blank and %25 as a plain %. The emoji has no cp936 form, so a detour through
    // that code page would lose it.
    for (const std::string password : {"a&b=c", "pa&ss=word1", "p+q%25r s&pw=x", "密码&中文", "100%",
                                       "pässwörd", "emoji\xF0\x9F\x94\x91"}) {
        fake.SetAccount("作者 one", password);
        model.SetTextUtf8(blog::kAccountCombo, "作者 one");
        model.SetTextUtf8(blog::kPasswordBox, password);
        ClickLogin();
        EXPECT_EQ(model.Text(blog::kStatusLabel), Cp936("登录成功！！")) << password;
        // Requests from earlier rounds are still in the list, so the last one belongs to this
        // password.
        const auto sent = RequestsFor(Pro() ? "dosignin" : "action=login");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(testsupport::FormValue(sent.back().body, "pw"), password);
        EXPECT_EQ(testsupport::FormValue(sent.back().body, "user"), "作者 one");
    }
}

TEST_P(BothGenerations, EnterInThePasswordBoxLogsIn) {
    model.Raise(blog::kPasswordBox, form::ControlEvent::EnterPressed);
    EXPECT_EQ(model.Text(blog::kStatusLabel), Cp936("登录成功！！"));
    EXPECT_EQ(logins.size(), 1u);
}

// PublishTest.cpp has parameterised tests on this same fixture but no instantiation of its own.
// gtest gathers them by suite across the program, so when linked together they run through this
// line too.
INSTANTIATE_TEST_SUITE_P(Generations, BothGenerations, ::testing::ValuesIn(blogtest::kBothGenerations),
                         blogtest::GenerationName);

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
    for (const Case& c : cases) {
        fake.SetVersion(c.version);
        fake.SetRefusal(c.refusal);
        // Seeding the success text makes an untouched label fail, which matters most where the
        // expected text is empty.
        model.SetText(blog::kStatusLabel, Cp936("登录成功！！"));
        ClickLogin();
        EXPECT_EQ(model.Text(blog::kStatusLabel), c.expected) << c.label;
    }
    EXPECT_EQ(session.CookieText(), "");
}

// Only the auth cookie with the blog's success lets us in: a bare redirect is not a login.
TEST_F(LoginTest, RedirectWithoutTheAuthCookieIsNoLogin) {
    // The last case carries the auth cookie's name with the value "deleted", so finding the name
    // alone is not enough to count as logged in.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no cookie", "Location: ./\r\n"},
        {"session cookie only", "Set-Cookie: PHPSESSID=abc; path=/\r\nLocation: ./\r\n"},
        {"auth cookie deleted", "Set-Cookie: EM_AUTHCOOKIE_abc=deleted; path=/\r\nLocation: ./\r\n"},
    };
    for (const auto& [label, headers] : cases) {
        testsupport::ScriptedServer blog;
        blog.Answer(testsupport::Respond("302 Found", "", headers));
        model.SetText(blog::kSiteAddressBox, blog.BaseUrl());
        model.SetText(blog::kStatusLabel, Cp936("登录成功！！"));
        ClickLogin();
        EXPECT_EQ(model.Text(blog::kStatusLabel), "") << label;
        // A single request shows that the redirect was not followed and no write page was asked
        // for.
        EXPECT_EQ(blog.RequestCount(), 1u) << label;
        ASSERT_FALSE(logins.empty());
        EXPECT_FALSE(logins.back().loggedIn) << label;
    }
}

TEST_F(LoginTest, UnreachableBlogSaysSo) {
    model.SetText(blog::kSiteAddressBox, "http://127.0.0.1:1");
    model.SetText(blog::kStatusLabel, Cp936("登录成功！！"));
    session.SetCookieText("a=1");
    ClickLogin();
    // FetchMessage's text is joined without Cp936, so it has to be in the label's encoding
    // already.
    EXPECT_EQ(model.Text(blog::kStatusLabel),
              Cp936("无法连接博客：") + http::FetchMessage(http::FetchFailure::SendFailed));
    EXPECT_EQ(session.CookieText(), "");
    // The typed address is stored even though the login fails, while the old cookies are dropped.
    EXPECT_EQ(session.SiteAddress(), "http://127.0.0.1:1");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_FALSE(logins[0].loggedIn);
}

// While the blog is slow the window is served: the label already says "正在登录…", and a second
// press of the button meanwhile starts no second login.
TEST_F(LoginTest, SlowBlogKeepsTheWindowServedAndTheLabelHonest) {
    testsupport::ScriptedServer slow;
    slow.Answer(testsupport::Reply::Slowly(testsupport::Respond("200 OK", "<html>login page</html>"),
                                           std::chrono::milliseconds(20), 8));
    model.SetText(blog::kSiteAddressBox, slow.BaseUrl());
    model.SetText(blog::kStatusLabel, Cp936("登录成功！！"));
    int served = 0;
    std::vector<std::string> labelsSeen;
    bool disabledMeanwhile = true;
    // The hook runs while the login waits for the slow reply. It captures locals by reference, so
    // it must be removed before this test returns.
    text::InstallEventHook([&] {
        ++served;
        labelsSeen.push_back(model.Text(blog::kStatusLabel));
        disabledMeanwhile = disabledMeanwhile && model.Disabled(blog::kLoginButton);
        // The third call presses the button from inside the running login. Testing for equality
        // keeps it to one extra press.
        if (served == 3) ClickLogin();
    });
    ClickLogin();
    text::InstallEventHook({});

    // More than three calls prove that waiting went on after the nested press. With no calls, the
    // label loop and disabledMeanwhile below would pass without having checked anything.
    EXPECT_GT(served, 3);
    for (const std::string& label : labelsSeen) EXPECT_EQ(label, Cp936("正在登录…"));
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_EQ(slow.RequestCount(), 1u);
    EXPECT_EQ(logins.size(), 1u);
    EXPECT_FALSE(model.Disabled(blog::kLoginButton));
}

TEST_F(LoginTest, SiteAddressIsJoinedAsTyped) {
    model.SetText(blog::kSiteAddressBox, fake.SiteAddress() + "/");
    ClickLogin();
    const auto requests = fake.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The path is appended as "/admin/..." without trimming the typed slash, hence the double one.
    EXPECT_EQ(requests[0].target, "//admin/index.php?action=login");
    EXPECT_EQ(requests[1].target, "//admin/write_log.php");
    EXPECT_EQ(session.SiteAddress(), fake.SiteAddress() + "/");
}

// Calls the scraper directly, with a site address but no cookies. Unlike a refused login, which
// leaves the old write form alone, a fetched page without the markers overwrites both values with
// empty text.
TEST_F(LoginTest, WritePageWithoutLoginFindsNothing) {
    session.SetSiteAddress(fake.SiteAddress());
    session.SetWriteForm({"oldToken", "oldAuthor"});
    EXPECT_EQ(blog::ScrapeWritePage(model, session), "");
    EXPECT_EQ(model.ComboCount(blog::kCategoryCombo), 0);
    EXPECT_EQ(session.WriteForm().formToken, "");
    EXPECT_EQ(session.WriteForm().authorId, "");
}

TEST_F(LoginTest, ProCaptchaSaysHowToSwitchItOff) {
    fake.SetVersion(FakeEmlog::Version::Pro);
    fake.SetCaptcha(true);
    ClickLogin();
    EXPECT_EQ(model.Text(blog::kStatusLabel), Cp936("此博客登录需要验证码，请在博客设置中关闭登录验证码"));
    // The sign-in is sent once and not repeated after the captcha refusal.
    EXPECT_EQ(RequestsFor("dosignin").size(), 1u);
}

// A pro sign-in that answers only with redirects: "./" with the auth cookie lets us in; back to the
// sign-in page, that page's one-time message is the reason.
TEST_F(LoginTest, ProSignInWithoutJsonFollowsItsRedirects) {
    fake.SetVersion(FakeEmlog::Version::Pro);
    fake.SetJsonSignIn(false);
    struct Case {
        const char* label;
        std::string password;
        bool captcha;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"right", "secret", false, Cp936("登录成功！！")},
        {"wrong", "wrong", false, Cp936(FakeEmlog::kProRefusalText)},
        {"captcha", "secret", true, Cp936("此博客登录需要验证码，请在博客设置中关闭登录验证码")},
    };
    for (const Case& c : cases) {
        fake.SetCaptcha(c.captcha);
        model.SetText(blog::kPasswordBox, c.password);
        ClickLogin();
        EXPECT_EQ(model.Text(blog::kStatusLabel), c.expected) << c.label;
    }
    // One sign-in per case: following the redirects must not post the password again.
    EXPECT_EQ(RequestsFor("dosignin").size(), 3u);
}

// An unregistered pro blog past its free article count: its own text instead of the success, and
// no publish is made around it.
TEST_F(LoginTest, ProFreeEditionLimitIsShownAndRespected) {
    fake.SetVersion(FakeEmlog::Version::Pro);
    fake.SetFreeLimitReached(true);
    ClickLogin();
    EXPECT_EQ(model.Text(blog::kStatusLabel), Cp936(FakeEmlog::kFreeLimitText));
    EXPECT_EQ(model.ComboCount(blog::kCategoryCombo), 0);
    ASSERT_EQ(logins.size(), 1u);
    // The limit does not undo the login: it counts as logged in although no categories were
    // filled.
    EXPECT_TRUE(logins[0].loggedIn);

    model.SetText(blog::kTitleBox, "T");
    // A valid time gets past the format check, so the limit text is what stops the publish.
    model.SetText(blog::kTimeBox, "2020-05-20 08:03:07");
    ClickPublish();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Cp936("发表文章失败！！\r\n") + Cp936(FakeEmlog::kFreeLimitText));
    EXPECT_TRUE(RequestsFor("article_save.php").empty());
}

}  // namespace
