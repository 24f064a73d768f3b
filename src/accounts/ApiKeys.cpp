#include "accounts/ApiKeys.h"

#include <optional>
#include <system_error>

#include "history/BlogKey.h"
#include "settings/PasswordProtection.h"
#include "settings/SettingsEdit.h"
#include "settings/SettingsFile.h"
#include "text/Cp936.h"

namespace accounts {
namespace {

constexpr std::string_view kSection = "API密钥";

}  // namespace

std::filesystem::path ApiKeyFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "data" / "apikeys.ini";
}

std::string RememberedApiKey(const std::filesystem::path& file, std::string_view siteAddress) {
    const std::string stored = settings::ReadValue(
        settings::FileSystemPath{file}, text::Utf8ToCp936(kSection), history::BlogKey(siteAddress));
    if (stored.empty() || !settings::IsProtectedValue(stored)) return {};
    return settings::UnprotectPasswordUtf8(stored).value_or("");
}

bool RememberApiKey(const std::filesystem::path& file, std::string_view siteAddress,
                    std::string_view keyUtf8) {
    const std::string sealed = keyUtf8.empty() ? std::string() : settings::ProtectPasswordUtf8(keyUtf8);
    if (!keyUtf8.empty() && sealed.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    settings::SettingsEdit edit(settings::FileSystemPath{file});
    if (!edit.Set(text::Utf8ToCp936(kSection), history::BlogKey(siteAddress), sealed)) return false;
    return edit.Commit();
}

}  // namespace accounts
