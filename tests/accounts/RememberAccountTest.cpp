#include <gtest/gtest.h>

#include <string>

#include "AccountsFixture.h"
#include "accounts/AccountHandlers.h"
#include "settings/PasswordProtection.h"
#include "settings/SettingsFile.h"

namespace accounts_test {
namespace {

class RememberAccountTest : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        InstallConfigFixture();
        StartWindow();
        before_ = ConfigBytes();
    }

    // The user's steps up to the end of a login: password typed, box ticked, account typed. The box
    // captures the password only when turned on, so a box left on from before is ticked anew.
    void Login(std::string_view account, std::string_view passwordAtClick) {
        SetPassword(passwordAtClick);
        if (model_->Checked(kRememberBox)) ClickRemember();
        ClickRemember();
        TypeAccount(account);
        accounts::RememberAccount(*model_, *store_);
    }

    std::string StoredValue(std::string_view account) {
        return settings::ReadValue(ConfigFile(), Cp("飞车"), Cp("QQ" + std::string(account)));
    }

    // The line a remembered account takes, with the sealed value the file now holds for it.
    std::string StoredLine(std::string_view account) {
        return Cp("QQ" + std::string(account)) + "=" + StoredValue(account) + "\r\n";
    }

    void ExpectStored(std::string_view account, std::string_view password) {
        std::string value = StoredValue(account);
        EXPECT_EQ(settings::IsProtectedValue(value), !password.empty()) << value;
        EXPECT_EQ(settings::UnprotectPassword(value), Cp(password));
        if (!password.empty()) {
            EXPECT_EQ(ConfigBytes().find(Cp(password)), std::string::npos) << "password in clear text";
        }
    }

    std::string before_;
};

// Where a new key of section 飞车 goes: after its last entry, before the blank line and [其他].
std::string WithLineAddedToSection(const std::string& file, const std::string& line) {
    std::size_t at = file.find("\r\n\r\n[");
    return file.substr(0, at + 2) + line + file.substr(at + 2);
}

TEST_F(RememberAccountTest, CheckBoxTogglesAndCapturesThePasswordWhenTurnedOn) {
    SetPassword("at click");
    ClickRemember();
    EXPECT_TRUE(model_->Checked(kRememberBox));
    EXPECT_TRUE(store_->RememberFlag());

    // What counts is the password at the click, not the one in the box at login.
    SetPassword("typed later");
    TypeAccount("新用户");
    accounts::RememberAccount(*model_, *store_);
    ExpectStored("新用户", "at click");
    EXPECT_EQ(ConfigBytes().find("typed later"), std::string::npos);

    ClickRemember();
    EXPECT_FALSE(model_->Checked(kRememberBox));
    EXPECT_FALSE(store_->RememberFlag());
    const std::string afterFirst = ConfigBytes();
    accounts::RememberAccount(*model_, *store_);
    EXPECT_EQ(ConfigBytes(), afterFirst) << "nothing is stored while the box is off";

    // The box already shows its new state when the click arrives; the flag decides, so both agree.
    model_->SetChecked(kRememberBox, true);
    ClickRemember();
    EXPECT_TRUE(model_->Checked(kRememberBox));
    accounts::RememberAccount(*model_, *store_);
    ExpectStored("新用户", "typed later");
}

TEST_F(RememberAccountTest, ReplacesInPlaceOrAddsAtTheEndOfTheSection) {
    const struct {
        const char* account;
        const char* password;  // in the box when 选择框1 was turned on
        bool known;
    } cases[] = {
        {"10001", "新密码", true},
        {"newbie", "pw-new", false},
        {"newbie", "", false},  // ticked before the password was typed
        {"10001", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.account) + " / " + c.password);
        std::filesystem::remove(ConfigPath());
        InstallConfigFixture();
        Restart();
        before_ = ConfigBytes();

        Login(c.account, c.password);

        ExpectStored(c.account, c.password);
        std::string expected = before_;
        if (c.known) {
            const std::string old = Cp("QQ10001=plainpass\r\n");
            expected.replace(expected.find(old), old.size(), StoredLine(c.account));
        } else {
            expected = WithLineAddedToSection(before_, StoredLine(c.account));
        }
        EXPECT_EQ(ConfigBytes(), expected);
        if (!*c.password) {
            EXPECT_NE(ConfigBytes().find(Cp("QQ" + std::string(c.account)) + "=\r\n"), std::string::npos);
        }
    }
}

TEST_F(RememberAccountTest, ListsAndComboBoxChangeOnlyAtTheNextStart) {
    Login("10001", "新密码");
    Login("newbie", "pw-new");

    EXPECT_EQ(model_->ComboCount(kAccountBox), 10);
    EXPECT_EQ(store_->Keys().size(), 10u);
    SetPassword("before");
    TypeAccount("newbie");
    EXPECT_EQ(Password(), "before");
    TypeAccount("10001");
    EXPECT_EQ(Password(), "plainpass");
    PickItem(0);
    EXPECT_EQ(Password(), "plainpass");

    Restart();
    ASSERT_EQ(model_->ComboCount(kAccountBox), 11);
    EXPECT_EQ(model_->ComboItemText(kAccountBox, 10), "newbie");
    EXPECT_EQ(model_->ComboItemData(kAccountBox, 10), "11");
    TypeAccount("newbie");
    EXPECT_EQ(Password(), "pw-new");
    PickItem(0);
    EXPECT_EQ(Password(), Cp("新密码"));
}

TEST_F(RememberAccountTest, FailedLoginIsRememberedToo) {
    // As the login command runs it: request, status shown, then remembering whatever the outcome.
    model_->Connect("按钮_登录", form::ControlEvent::Clicked, [this] {
        model_->SetText("标签_状态", Cp("登录失败"));
        accounts::RememberAccount(*model_, *store_);
    });
    SetPassword("wrong-pw");
    ClickRemember();
    TypeAccount("newbie");
    model_->Raise("按钮_登录", form::ControlEvent::Clicked);

    ExpectStored("newbie", "wrong-pw");
}

TEST_F(RememberAccountTest, MissingFileIsCreatedWithTheSection) {
    std::filesystem::remove(ConfigPath());
    Login("新用户", "pw-new");

    ExpectStored("新用户", "pw-new");
    EXPECT_EQ(ConfigBytes(), Cp("[飞车]\r\n") + StoredLine("新用户"));
}

TEST_F(RememberAccountTest, PasswordThatCannotBeProtectedLeavesTheFileAlone) {
    const std::filesystem::path keyFile = home_ / ".config" / "Quillmere" / "password.key";
    ASSERT_TRUE(std::filesystem::exists(keyFile));
    WriteBytes(keyFile, "not a key");

    Login("10001", "新密码");
    Login("newbie", "pw-new");

    EXPECT_EQ(ConfigBytes(), before_);
}

}  // namespace
}  // namespace accounts_test
