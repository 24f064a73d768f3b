#include "AccountsFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "accounts/AccountHandlers.h"
#include "form/RunDirectory.h"
#include "settings/PasswordProtection.h"
#include "settings/SettingsFile.h"
#include "text/Cp936.h"

namespace accounts_test {

std::string Cp(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path FixturePath(std::string_view name) {
    return std::filesystem::path(QUILLMERE_ACCOUNTS_DATA) / name;
}

void AccountsFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-accounts-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    runDirectory_ = root_ / "run";
    home_ = root_ / "home";
    std::filesystem::create_directories(runDirectory_);
    std::filesystem::create_directories(home_);

    if (const char* home = std::getenv("HOME")) {
        hadHome_ = true;
        savedHome_ = home;
    }
    ::setenv("HOME", home_.c_str(), 1);
    form::SetRunDirectoryForTesting(runDirectory_.string());

    model_ = std::make_unique<form::MemoryControlModel>();
    store_ = std::make_unique<accounts::AccountStore>();
}

void AccountsFixture::TearDown() {
    model_.reset();
    store_.reset();
    form::SetRunDirectoryForTesting({});
    if (hadHome_) {
        ::setenv("HOME", savedHome_.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
    std::error_code error;
    if (!root_.empty()) std::filesystem::remove_all(root_, error);
}

std::string AccountsFixture::ConfigFile() const {
    return Cp(ConfigPath().string());
}

void AccountsFixture::InstallConfigFixture() {
    std::filesystem::copy_file(FixturePath("config.ini"), ConfigPath());
    ASSERT_TRUE(settings::WriteValue(ConfigFile(), Cp("飞车"), Cp("QQ张三"),
                                     settings::ProtectPassword(Cp("张三的密码"))));
}

void AccountsFixture::StartWindow() {
    accounts::InstallAccountHandlers(*model_, *store_);
    accounts::LoadAccounts(*model_, *store_);
}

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
    model_ = std::make_unique<form::MemoryControlModel>();
    store_ = std::make_unique<accounts::AccountStore>();
    StartWindow();
}

}  // namespace accounts_test
