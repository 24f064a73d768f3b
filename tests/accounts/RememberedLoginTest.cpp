// A remembered password as the next start meets it: filled back into the password box and sent to the
// blog as it was typed, whatever characters it holds and whichever version of the program stored it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "AccountsFixture.h"
#include "accounts/AccountHandlers.h"
#include "blog/BlogHandlers.h"
#include "blog/BlogNames.h"
#include "blog/BlogSession.h"
#include "settings/PasswordProtection.h"
#include "settings/SettingsFile.h"
#include "support/FakeEmlog.h"

namespace accounts_test {
namespace {

constexpr std::string_view kAccount = "作者";

class RememberedLoginTest : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        StartProgram();
    }

    // A fresh window over the same run directory and home folder, wired as the program wires it:
    // a login the blog lets in is remembered.
    void StartProgram() {
        Restart();
        session_ = std::make_unique<blog::BlogSession>();
        blog::InstallBlogHandlers(*model_, *session_, {.afterLogin = [this](const blog::LoginOutcome& login) {
            accounts::RememberAccount(*model_, *store_, login.loggedIn, login.password);
        }});
        model_->SetText(blog::kSiteAddressBox, fake_.SiteAddress());
    }

    // 登录 pressed; true when the blog let the account in with exactly `password`.
    bool LogsInWith(std::string_view password) {
        model_->Raise(blog::kLoginButton, form::ControlEvent::Clicked);
        std::optional<std::string> sent;
        for (const auto& request : fake_.Requests())
            if (request.target.find("action=login") != std::string::npos)
                sent = testsupport::FormValue(request.body, "pw");
        return model_->Text(blog::kStatusLabel) == Cp("登录成功！！") && sent == password;
    }

    testsupport::FakeEmlog fake_;
    std::unique_ptr<blog::BlogSession> session_;
};

TEST_F(RememberedLoginTest, ARememberedPasswordLogsInAgainAfterARestart) {
    for (const std::string password : {"secret", "密码123", "pässwörd", "key\xF0\x9F\x94\x91", "a&b=c d"}) {
        SCOPED_TRACE(password);
        std::filesystem::remove(ConfigPath());
        fake_.SetAccount(std::string(kAccount), password);
        StartProgram();
        ClickRemember();
        TypeAccount(kAccount);
        SetPassword(password);
        ASSERT_TRUE(LogsInWith(password));
        const std::string stored =
            settings::ReadValue(ConfigFile(), Cp("飞车"), Cp("QQ" + std::string(kAccount)));
        EXPECT_TRUE(settings::IsProtectedValue(stored)) << stored;
        EXPECT_EQ(ConfigBytes().find(password), std::string::npos) << "password in clear text";

        StartProgram();
        SetPassword("");
        TypeAccount(kAccount);
        EXPECT_EQ(Password(), password);
        EXPECT_TRUE(LogsInWith(password));
    }
}

// What earlier versions wrote, cp936 sealed or plain, still fills the box and logs in.
TEST_F(RememberedLoginTest, AValueStoredByAnEarlierVersionStillLogsIn) {
    const struct {
        const char* account;
        std::string value;
        const char* password;  // UTF-8
    } cases[] = {
        {"sealed", settings::ProtectPassword(Cp("旧密码&=1")), "旧密码&=1"},
        {"plain", Cp("明文pw"), "明文pw"},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(
            settings::WriteValue(ConfigFile(), Cp("飞车"), Cp("QQ" + std::string(c.account)), c.value));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        fake_.SetAccount(c.account, c.password);
        StartProgram();
        TypeAccount(c.account);
        EXPECT_EQ(Password(), c.password);
        EXPECT_TRUE(LogsInWith(c.password));
    }
}

}  // namespace
}  // namespace accounts_test
