#include "rules/RuleFile.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "form/ControlTable.h"
#include "rules/RuleBoxes.h"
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
Rule LoadRuleAt(const File& file, Rule rule, const BesideTheRule& beside) {
    const std::string section = text::Utf8ToCp936(kRuleSection);
    for (form::ControlName box : form::EditBoxNames()) {
        if (Lists(beside.ignored, box)) continue;
        const std::optional<RuleBox> ruleBox = FindRuleBox(box);
        if (!ruleBox && !beside.boxes) continue;
        std::string stored = settings::ReadValue(file, section, text::Utf8ToCp936(box));
        if (stored.empty()) continue;
        std::string boxText = DecodeRuleValue(stored);
        if (ruleBox) {
            rule.*ruleBox->text = std::move(boxText);
        } else if (box == kPasswordBox) {
            // Through UTF-8, so a password holding characters cp936 lacks comes back as typed.
            std::optional<std::string> password = settings::UnprotectPasswordUtf8(boxText);
            if (password) beside.boxes->SetTextUtf8(box, *password);
        } else {
            beside.boxes->SetText(box, boxText);
        }
    }
    LoadSections(file, beside.sections);
    return rule;
}

// With the window's boxes: every edit box, the rule's from the rule. Without: the boxes of a rule file.
template <typename File>
bool SaveRuleAt(const File& file, const Rule& rule, form::ControlModel* boxes, BoxList excluded,
                BoxList emptied, const ConfigurationSections& sections) {
    const std::string section = text::Utf8ToCp936(kRuleSection);
    // One replacement for all boxes: a save cut short leaves the old rule or the new one, never a mix.
    settings::SettingsEdit edit(file);
    for (form::ControlName box : form::EditBoxNames()) {
        const std::optional<RuleBox> ruleBox = FindRuleBox(box);
        if (Lists(excluded, box) || (!boxes && !(ruleBox && ruleBox->inRuleFile))) continue;
        const std::string key = text::Utf8ToCp936(box);
        if (Lists(emptied, box)) {
            edit.Set(section, key, "");
            continue;
        }
        std::string boxText = ruleBox               ? rule.*ruleBox->text
                              : box == kPasswordBox ? settings::ProtectPasswordUtf8(boxes->TextUtf8(box))
                                                    : boxes->Text(box);
        edit.Set(section, key, EncodeRuleValue(boxText));
    }
    for (const ConfigurationSection* part : sections) {
        const std::string name = text::Utf8ToCp936(part->SectionNameUtf8());
        for (const auto& [key, value] : part->SavedValues())
            edit.Set(name, text::Utf8ToCp936(key), EncodeRuleValue(value));
    }
    return edit.Commit();
}

template <typename File>
void LoadIntoBoxes(form::ControlModel& model, const File& file, BoxList ignored,
                   const ConfigurationSections& sections) {
    ShowRule(model, LoadRuleAt(file, RuleInBoxes(model),
                               {.boxes = &model, .ignored = ignored, .sections = sections}));
}

}  // namespace

// A path the user chose is program text and resolves as settings files do.
Rule LoadRule(std::string_view path, Rule rule, const BesideTheRule& beside) {
    return LoadRuleAt(path, std::move(rule), beside);
}

Rule LoadRule(const settings::FileSystemPath& file, Rule rule, const BesideTheRule& beside) {
    return LoadRuleAt(file, std::move(rule), beside);
}

bool SaveRule(std::string_view path, const Rule& rule) {
    return SaveRuleAt(path, rule, nullptr, {}, {}, {});
}

bool SaveRule(const settings::FileSystemPath& file, const Rule& rule) {
    return SaveRuleAt(file, rule, nullptr, {}, {}, {});
}

void LoadRuleFile(form::ControlModel& model, std::string_view path, BoxList ignored,
                  const ConfigurationSections& sections) {
    LoadIntoBoxes(model, path, ignored, sections);
}

void LoadRuleFile(form::ControlModel& model, const settings::FileSystemPath& file, BoxList ignored,
                  const ConfigurationSections& sections) {
    LoadIntoBoxes(model, file, ignored, sections);
}

bool SaveRuleFile(form::ControlModel& model, std::string_view path, BoxList excluded, BoxList emptied,
                  const ConfigurationSections& sections) {
    return SaveRuleAt(path, RuleInBoxes(model), &model, excluded, emptied, sections);
}

bool SaveRuleFile(form::ControlModel& model, const settings::FileSystemPath& file, BoxList excluded,
                  BoxList emptied, const ConfigurationSections& sections) {
    return SaveRuleAt(file, RuleInBoxes(model), &model, excluded, emptied, sections);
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
