#include "accounts/AccountStore.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>

#include "accounts/AccountNames.h"
#include "settings/PasswordProtection.h"
#include "settings/SettingsFile.h"
#include "text/Cp936.h"
#include "text/EventHook.h"
#include "text/TextBetween.h"

namespace accounts {
namespace {

// The name shown for a key: every "QQ" removed, not only the leading one. The search steps by whole
// characters, so a "Q" that is the trail byte of a Chinese character is never taken for one.
std::string ShownName(std::string_view key) {
    std::string shown;
    long from = 1;
    while (from <= static_cast<long>(key.size())) {
        long at = text::FindText(key, kKeyPrefix, from);
        if (at < 0) break;
        shown.append(key.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(at - from)));
        from = at + static_cast<long>(kKeyPrefix.size());
    }
    if (from <= static_cast<long>(key.size())) shown.append(key.substr(static_cast<std::size_t>(from - 1)));
    return shown;
}

// The entry number an item carries, when it is a whole decimal number.
std::optional<long> ItemNumber(std::string_view data) {
    long number = 0;
    auto [end, error] = std::from_chars(data.data(), data.data() + data.size(), number);
    if (error != std::errc() || end != data.data() + data.size() || data.empty()) return std::nullopt;
    return number;
}

}  // namespace

// A path the program found itself: it never passes through program text.
settings::FileSystemPath AccountFilePath(const std::filesystem::path& dataFolder) {
    return {std::filesystem::path(dataFolder.string() + std::string(kAccountFileTail))};
}

void AccountStore::Load(form::ControlModel& model) {
    iniFile_.ListSection(file_, kAccountSection, keys_, values_);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        model.AddComboItem(kAccountBox, ShownName(keys_[i]), std::to_string(i + 1));
    }
}

void AccountStore::ToggleRemember(form::ControlModel& model) {
    rememberFlag_ = !rememberFlag_;
    model.SetChecked(kRememberBox, rememberFlag_);
}

void AccountStore::FillFromPickedItem(form::ControlModel& model) {
    ++editsHandled_;
    int index = model.ComboIndex(kAccountBox);
    if (index < 0) return;
    std::optional<long> number = ItemNumber(model.ComboItemData(kAccountBox, index));
    if (!number || *number < 1 || *number > static_cast<long>(values_.size())) return;
    FillPassword(model, static_cast<std::size_t>(*number - 1));
}

void AccountStore::FillFromTypedName(form::ControlModel& model) {
    const unsigned long thisEdit = ++editsHandled_;
    const std::string typed = model.Text(kAccountBox);
    if (typed.empty()) {
        model.SetText(kPasswordBox, "");
        return;
    }
    const std::string key = std::string(kKeyPrefix) + typed;
    std::optional<std::size_t> firstEqual;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        // Keeps the window answering while a long list is walked.
        text::ServeWindowEvents();
        // A later edit was handled meanwhile and set the password box for the name now shown; the
        // result of this older walk would overwrite it with the password of a name no longer there.
        if (editsHandled_ != thisEdit) return;
        if (!firstEqual && keys_[i] == key) firstEqual = i;
    }
    if (firstEqual) FillPassword(model, *firstEqual);
}

bool AccountStore::Remember(form::ControlModel& model, const std::string& passwordUtf8) const {
    if (!model.Checked(kRememberBox) || passwordUtf8.empty()) return true;
    // Sealed as UTF-8, so a character cp936 lacks comes back as typed and still logs in.
    std::string value = settings::ProtectPasswordUtf8(passwordUtf8);
    // Without the user's key a password cannot be protected. Writing the empty result would wipe the
    // password stored before, so this counts as a failed write.
    if (value.empty()) return false;
    return settings::WriteValue(file_, kAccountSection, std::string(kKeyPrefix) + model.Text(kAccountBox),
                                value);
}

void AccountStore::FillPassword(form::ControlModel& model, std::size_t index) const {
    std::optional<std::string> password = settings::UnprotectPasswordUtf8(values_[index]);
    if (password) model.SetTextUtf8(kPasswordBox, *password);
}

}  // namespace accounts
