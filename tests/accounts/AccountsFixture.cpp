#include "AccountsFixture.h"

#include "accounts/AccountHandlers.h"
#include "form/RunDirectory.h"
#include "settings/PasswordProtection.h"
#include "settings/SettingsFile.h"
#include "text/Cp936.h"

namespace accounts_test {

std::string Cp(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

std::filesystem::path FixturePath(std::string_view name) {
    return std::filesystem::path(QUILLMERE_ACCOUNTS_DATA) / name;
}

void AccountsFixture::SetUp() {
    ASSERT_TRUE(temporaryHome_.Create("quillmere-accounts"));
    runDirectory_ = temporaryHome_.Root() / "run";
    home_ = temporaryHome_.Root() / "home";
    std::filesystem::create_directories(runDirectory_);
    folders_ = form::FoldersOfProgramIn(runDirectory_);

    model_ = std::make_unique<form::MemoryControlModel>(dialogs_);
    store_ = std::make_unique<accounts::AccountStore>(folders_.data);
}

void AccountsFixture::TearDown() {
    model_.reset();
    store_.reset();
}

std::string AccountsFixture::ConfigFile() const {
    return Cp(ConfigPath().string());
}

void AccountsFixture::InstallConfigFixture() {
    // copy_file throws when the target exists, so a test that installs the fixture twice removes
    // config.ini in between.
    std::filesystem::copy_file(FixturePath("config.ini"), ConfigPath());
    ASSERT_TRUE(settings::WriteValue(ConfigFile(), Cp("飞车"), Cp("QQ张三"),
                                     settings::ProtectPassword(Cp("张三的密码"))));
}

void AccountsFixture::StartWindow() {
    accounts::InstallAccountHandlers(*model_, *store_);
    accounts::LoadAccounts(*model_, *store_);
}

// The text is set before the event is raised, so the handler finds the new name in the box.
void AccountsFixture::TypeAccount(std::string_view utf8) {
    model_->SetText(kAccountBox, Cp(utf8));
    model_->Raise(kAccountBox, form::ControlEvent::TextEdited);
}

void AccountsFixture::PickItem(int index) {
    model_->SetComboIndex(kAccountBox, index);
    model_->Raise(kAccountBox, form::ControlEvent::ItemPicked);
}

void AccountsFixture::ClickRemember() {
    model_->Raise(kRememberBox, form::ControlEvent::Clicked);
}

void AccountsFixture::Restart() {
    model_ = std::make_unique<form::MemoryControlModel>(dialogs_);
    store_ = std::make_unique<accounts::AccountStore>(folders_.data);
    StartWindow();
}

}  // namespace accounts_test
