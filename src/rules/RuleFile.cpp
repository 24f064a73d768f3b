#include "rules/RuleFile.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "form/ControlTable.h"
#include "rules/RuleControls.h"
#include "rules/RuleValueCoding.h"
#include "settings/Folders.h"
#include "settings/PasswordProtection.h"
#include "settings/SettingsEdit.h"
#include "settings/SettingsFile.h"
#include "text/Cp936.h"

namespace rules {
namespace {

constexpr std::string_view kRuleSection = "编辑框";
constexpr std::string_view kDataFolder = "data";
constexpr std::string_view kDefaultRuleFile = "setsoft.ini";

template <typename File>
void LoadSections(const File& file, const ConfigurationSections& sections) {
    for (ConfigurationSection* part : sections) {
        part->Reset();
        const std::string section = text::Utf8ToCp936(part->SectionNameUtf8());
        part->LoadValues([&file, &section](std::string_view keyUtf8) -> std::optional<std::string> {
            std::string stored = settings::ReadValue(file, section, text::Utf8ToCp936(keyUtf8));
            if (stored.empty()) return std::nullopt;
            return DecodeRuleValue(stored);
        });
    }
}

template <typename File>
void LoadRuleFileAt(form::ControlModel& model, const File& file, BoxList ignored,
                    const ConfigurationSections& sections) {
    const std::string section = text::Utf8ToCp936(kRuleSection);
    for (form::ControlName box : form::EditBoxNames()) {
        if (Lists(ignored, box)) continue;
        std::string stored = settings::ReadValue(file, section, text::Utf8ToCp936(box));
        if (stored.empty()) continue;
        std::string boxText = DecodeRuleValue(stored);
        if (box == kPasswordBox) {
            // Through UTF-8, so a password holding characters cp936 lacks comes back as typed.
            std::optional<std::string> password = settings::UnprotectPasswordUtf8(boxText);
            if (password) model.SetTextUtf8(box, *password);
            continue;
        }
        model.SetText(box, boxText);
    }
    LoadSections(file, sections);
}

template <typename File>
bool SaveRuleFileAt(form::ControlModel& model, const File& file, BoxList excluded, BoxList emptied,
                    const ConfigurationSections& sections) {
    const std::string section = text::Utf8ToCp936(kRuleSection);
    // One replacement for all boxes: a save cut short leaves the old rule or the new one, never a mix.
    settings::SettingsEdit edit(file);
    for (form::ControlName box : form::EditBoxNames()) {
        const std::string key = text::Utf8ToCp936(box);
        if (Lists(excluded, box)) continue;
        if (Lists(emptied, box)) {
            edit.Set(section, key, "");
            continue;
        }
        std::string boxText =
            box == kPasswordBox ? settings::ProtectPasswordUtf8(model.TextUtf8(box)) : model.Text(box);
        edit.Set(section, key, EncodeRuleValue(boxText));
    }
    for (const ConfigurationSection* part : sections) {
        const std::string name = text::Utf8ToCp936(part->SectionNameUtf8());
        for (const auto& [key, value] : part->SavedValues())
            edit.Set(name, text::Utf8ToCp936(key), EncodeRuleValue(value));
    }
    return edit.Commit();
}

}  // namespace

// A path the user chose is program text and resolves as settings files do.
void LoadRuleFile(form::ControlModel& model, std::string_view path, BoxList ignored,
                  const ConfigurationSections& sections) {
    LoadRuleFileAt(model, path, ignored, sections);
}

void LoadRuleFile(form::ControlModel& model, const settings::FileSystemPath& file, BoxList ignored,
                  const ConfigurationSections& sections) {
    LoadRuleFileAt(model, file, ignored, sections);
}

bool SaveRuleFile(form::ControlModel& model, std::string_view path, BoxList excluded, BoxList emptied,
                  const ConfigurationSections& sections) {
    return SaveRuleFileAt(model, path, excluded, emptied, sections);
}

bool SaveRuleFile(form::ControlModel& model, const settings::FileSystemPath& file, BoxList excluded,
                  BoxList emptied, const ConfigurationSections& sections) {
    return SaveRuleFileAt(model, file, excluded, emptied, sections);
}

std::filesystem::path DefaultRuleFilePath(const std::filesystem::path& dataFolder) {
    const std::filesystem::path folder = dataFolder / kDataFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder / kDefaultRuleFile;
}

bool EnsureFolder(std::string_view folder) {
    std::string withSeparator(folder);
    if (withSeparator.empty() || withSeparator.back() != '/') withSeparator.push_back('/');
    return settings::CreateFolderTree(withSeparator);
}

bool Lists(BoxList boxes, form::ControlName box) {
    return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

}  // namespace rules
