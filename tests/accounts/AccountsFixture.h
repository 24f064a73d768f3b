#pragma once
// A login page over the in-memory control model, with its own run directory and home folder, so
// config.ini and the user's password key are the test's and never the real ones.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "accounts/AccountStore.h"
#include "form/DataDirectory.h"
#include "form/MemoryControlModel.h"
#include "support/DialogAnswers.h"
#include "support/TemporaryHome.h"

namespace accounts_test {

inline constexpr std::string_view kAccountBox = "编辑框_帐号1";
inline constexpr std::string_view kPasswordBox = "编辑框_密码";
inline constexpr std::string_view kRememberBox = "选择框1";

// UTF-8 test text as program text.
std::string Cp(std::string_view utf8);

using test_support::ReadBytes;
using test_support::WriteBytes;
std::filesystem::path FixturePath(std::string_view name);

class AccountsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path ConfigPath() const { return runDirectory_ / "config.ini"; }
    // config.ini as the program names it: program text.
    std::string ConfigFile() const;
    // Copies the fixture config.ini into the run directory, with 张三's password sealed by the test
    // user's key (a sealed value cannot be written in advance: the key is made per home folder).
    void InstallConfigFixture();
    std::string ConfigBytes() const { return ReadBytes(ConfigPath()); }

    // What OnMainWindowCreated does for this subsystem.
    void StartWindow();
    void TypeAccount(std::string_view utf8);
    void PickItem(int index);
    void ClickRemember();

    // The password box as the widget holds it, in UTF-8 both ways.
    std::string Password() { return model_->TextUtf8(kPasswordBox); }
    void SetPassword(std::string_view utf8) { model_->SetTextUtf8(kPasswordBox, utf8); }

    // Looks after a run as the next start would: a fresh window and store over the same files.
    void Restart();

    std::filesystem::path runDirectory_;
    form::ProgramFolders folders_;
    std::filesystem::path home_;
    test_support::AnsweredDialogs dialogs_;
    std::unique_ptr<form::MemoryControlModel> model_;
    std::unique_ptr<accounts::AccountStore> store_;

private:
    test_support::TemporaryHome temporaryHome_;
};

}  // namespace accounts_test
