#include "rules/RuleFile.h"

#include <optional>

#include "form/ControlTable.h"
#include "form/DataDirectory.h"
#include "rules/RuleControls.h"
#include "rules/RuleValueCoding.h"
#include "settings/Folders.h"
#include "settings/PasswordProtection.h"
#include "settings/SettingsEdit.h"
#include "settings/SettingsFile.h"
#include "text/Cp936.h"
#include "text/TextBetween.h"

namespace rules {
namespace {

constexpr std::string_view kRuleSection = "编辑框";
constexpr std::string_view kDataFolderTail = "/data";
constexpr std::string_view kDefaultRuleFileTail = "/data/setsoft.ini";

std::string RunDirectoryText() {
    return text::Utf8ToCp936(form::DataDirectory());
}

std::string ResolvedPath(std::string_view path) {
    return path.empty() ? DefaultRuleFilePath() : std::string(path);
}

}  // namespace

void LoadRuleFile(form::ControlModel& model, std::string_view path) {
    const std::string file = ResolvedPath(path);
    const std::string section = text::Utf8ToCp936(kRuleSection);
    for (std::string_view box : form::EditBoxNames()) {
        std::string stored = settings::ReadValue(file, section, text::Utf8ToCp936(box));
        if (stored.empty()) continue;
        std::string boxText = DecodeRuleValue(stored);
        if (box == kPasswordBox) {
            std::optional<std::string> password = settings::UnprotectPassword(boxText);
            if (!password) continue;
            boxText = std::move(*password);
        }
        model.SetText(box, boxText);
    }
}

void SaveRuleFile(form::ControlModel& model, std::string_view path, std::string_view exclusionList) {
    const std::string file = ResolvedPath(path);
    const std::string section = text::Utf8ToCp936(kRuleSection);
    const std::string excluded = text::Utf8ToCp936(exclusionList);
    // One replacement for all boxes: a save cut short leaves the old rule or the new one, never a mix.
    settings::SettingsEdit edit(file);
    for (std::string_view box : form::EditBoxNames()) {
        const std::string key = text::Utf8ToCp936(box);
        if (NameListed(excluded, key)) continue;
        std::string boxText = model.Text(box);
        if (box == kPasswordBox) boxText = settings::ProtectPassword(boxText);
        edit.Set(section, key, EncodeRuleValue(boxText));
    }
    // A failed write changes nothing and is not reported.
    edit.Commit();
}

std::string DefaultRuleFilePath() {
    const std::string runDirectory = RunDirectoryText();
    const std::string dataFolder = runDirectory + std::string(kDataFolderTail);
    if (!settings::FolderExists(dataFolder)) EnsureFolder(dataFolder);
    return runDirectory + std::string(kDefaultRuleFileTail);
}

bool EnsureFolder(std::string_view folder) {
    std::string withSeparator(folder);
    if (withSeparator.empty() || withSeparator.back() != '/') withSeparator.push_back('/');
    return settings::CreateFolderTree(withSeparator);
}

bool NameListed(std::string_view list, std::string_view name) {
    if (list.empty()) return false;
    // Split by characters: "|" is also a possible second byte of a double-byte character.
    long start = 1;
    while (true) {
        long bar = text::FindText(list, "|", start);
        size_t end = bar < 1 ? list.size() : static_cast<size_t>(bar - 1);
        if (list.substr(static_cast<size_t>(start - 1), end - static_cast<size_t>(start - 1)) == name)
            return true;
        if (bar < 1) return false;
        start = bar + 1;
    }
}

}  // namespace rules
