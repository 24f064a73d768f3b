#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        dialogs_.Set({.message = [this](std::string_view text, form::MessageIcon icon) {
            EXPECT_EQ(icon, form::MessageIcon::Error);
            messages_.push_back(std::string(text));
        }});
    }

    // The user's steps up to the end of a login: box ticked, account and password typed, then the
    // login's outcome with the password it sent.
    void Login(std::string_view account, std::string_view password, bool loggedIn = true) {
        if (!model_->Checked(kRememberBox)) ClickRemember();
        TypeAccount(account);
        SetPassword(password);
        accounts::RememberAccount(*model_, *store_, loggedIn, Password());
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
        EXPECT_EQ(settings::UnprotectPasswordUtf8(value), password);
        if (!password.empty()) {
            EXPECT_EQ(ConfigBytes().find(Cp(password)), std::string::npos) << "password in clear text";
            EXPECT_EQ(ConfigBytes().find(password), std::string::npos) << "password in clear text";
        }
    }

    std::string before_;
    std::vector<std::string> messages_;  // what the window was told
};

// Where a new key of section 飞车 goes: after its last entry, before the blank line and [其他].
std::string WithLineAddedToSection(const std::string& file, const std::string& line) {
    std::size_t at = file.find("\r\n\r\n[");
    return file.substr(0, at + 2) + line + file.substr(at + 2);
}

// The password stored is the one of the good login, whenever the box was ticked: ticking before
// typing, or correcting a wrong password after ticking, stores what logged in.
TEST_F(RememberAccountTest, TheLoginsPasswordIsStoredWheneverTheBoxWasTicked) {
    ClickRemember();
    EXPECT_TRUE(model_->Checked(kRememberBox));
    EXPECT_TRUE(store_->RememberFlag());
    TypeAccount("新用户");
    SetPassword("typo");
    accounts::RememberAccount(*model_, *store_, false, Password());
    EXPECT_EQ(ConfigBytes(), before_) << "a refused login stores nothing";
    SetPassword("typed later");
    accounts::RememberAccount(*model_, *store_, true, Password());
    ExpectStored("新用户", "typed later");
    EXPECT_EQ(ConfigBytes().find("typo"), std::string::npos);

    ClickRemember();
    EXPECT_FALSE(model_->Checked(kRememberBox));
    EXPECT_FALSE(store_->RememberFlag());
    const std::string afterFirst = ConfigBytes();
    accounts::RememberAccount(*model_, *store_, true, "other");
    EXPECT_EQ(ConfigBytes(), afterFirst) << "nothing is stored while the box is off";

    // The box already shows its new state when the click arrives; the flag decides, so both agree.
    model_->SetChecked(kRememberBox, true);
    ClickRemember();
    EXPECT_TRUE(model_->Checked(kRememberBox));
    accounts::RememberAccount(*model_, *store_, true, "第三个");
    ExpectStored("新用户", "第三个");
}

TEST_F(RememberAccountTest, ReplacesInPlaceOrAddsAtTheEndOfTheSection) {
    const struct {
        const char* account;
        const char* password;  // the one that logged in
        bool known;
    } cases[] = {
        {"10001", "新密码", true},
        {"newbie", "pw-new", false},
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
    }
}

// A stored password is never replaced by nothing, and a new account is not stored without one.
TEST_F(RememberAccountTest, EmptyPasswordStoresNothing) {
    Login("10001", "");
    Login("newbie", "");
    EXPECT_EQ(ConfigBytes(), before_);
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
    EXPECT_EQ(Password(), "新密码");
}

TEST_F(RememberAccountTest, FailedLoginRemembersNothing) {
    Login("newbie", "wrong-pw", false);
    Login("10001", "wrong-pw", false);
    EXPECT_EQ(ConfigBytes(), before_);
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
    // Logged in, but the next start will not know the password: the user is told each time.
    EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(RememberAccountTest, FileThatCannotBeReplacedIsSaidAndLeftAlone) {
    std::filesystem::remove(ConfigPath());
    std::filesystem::create_directories(ConfigPath() / "in");
    Login("newbie", "pw-new");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("config.ini"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(ConfigPath() / "in"));

    // What is stored and what needs no storing says nothing.
    std::filesystem::remove_all(ConfigPath());
    messages_.clear();
    Login("newbie", "pw-new");
    Login("newbie", "");
    Login("newbie", "refused", false);
    EXPECT_TRUE(messages_.empty());
    ExpectStored("newbie", "pw-new");
}

}  // namespace
}  // namespace accounts_test
