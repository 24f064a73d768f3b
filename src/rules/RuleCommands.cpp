#include "rules/RuleCommands.h"

#include <string>

#include "rules/RuleBoxes.h"
#include "rules/RuleControls.h"
#include "rules/RuleFile.h"
#include "settings/SettingsText.h"
#include "text/Cp936.h"
#include "text/EventHook.h"
#include "text/TextBetween.h"

namespace rules {
namespace {

constexpr std::string_view kExportSuffix = ".txt";
constexpr int kLoadPauseMilliseconds = 500;
constexpr std::string_view kExportFailed = "规则没能导出，文件写不进去：";
constexpr std::string_view kSaveFailed = "配置没能保存，文件写不进去：";
// How the default rule file is named to the user (ASCII, so the same in program text).
constexpr std::string_view kDefaultRuleFileShown = "data/setsoft.ini";

// Where a configuration name leads: the default rule file for an empty name, nowhere for a name
// that is not a plain file name, else the bare name, which the settings files put in the
// configuration folder.
bool UsableConfigurationName(std::string_view name) {
    return name.empty() || IsPlainConfigurationName(name);
}

// The file named in program text, or the default rule file for an empty name.
void LoadNamedRuleFile(form::ControlModel& model, const RuleFiles& files, std::string_view name,
                       BoxList ignored = {}, const ConfigurationSections& sections = {}) {
    if (name.empty())
        LoadRuleFile(model, settings::FileSystemPath{DefaultRuleFilePath(files.dataFolder)}, ignored,
                     sections);
    else
        LoadRuleFile(model, name, ignored, sections);
}

bool SaveNamedRuleFile(form::ControlModel& model, const RuleFiles& files, std::string_view name,
                       BoxList excluded, BoxList emptied = {}, const ConfigurationSections& sections = {}) {
    if (name.empty())
        return SaveRuleFile(model, settings::FileSystemPath{DefaultRuleFilePath(files.dataFolder)}, excluded,
                            emptied, sections);
    return SaveRuleFile(model, name, excluded, emptied, sections);
}

}  // namespace

bool IsPlainConfigurationName(std::string_view name) {
    // "/" is searched by bytes: it is never a second byte, and the file system sees every one, also
    // after a zero byte or a byte the character walk takes for a lead byte. "\" is searched by
    // characters, as it is also a possible second byte of a double-byte character.
    if (name.find('/') != std::string_view::npos || text::FindText(name, "\\") > 0) return false;
    std::string_view stripped = settings::DropLeadingControls(name);
    return !stripped.empty() && stripped != "." && stripped != "..";
}

void ClearRuleBoxes(form::ControlModel& model, const ConfigurationSections& sections) {
    Rule rule = RuleInBoxes(model);
    for (const RuleBox& entry : kRuleTextBoxes)
        if (entry.inRuleFile) rule.*entry.text = {};
    ShowRule(model, rule);
    for (ConfigurationSection* section : sections) section->Reset();
}

void ImportRule(form::ControlModel& model, const RuleFiles& files) {
    // The answer does not matter: after a cancel the dialog still holds the last chosen file.
    model.ShowFileDialog({.dialogName = kOpenDialog, .save = false});
    model.SetText(kImportPathBox, model.DialogFileName(kOpenDialog));
    LoadNamedRuleFile(model, files, model.Text(kImportPathBox));
}

void ExportRule(form::ControlModel& model, const RuleFiles& files) {
    model.SetDialogFileName(kSaveDialog, model.Text(kConfigNameBox) + std::string(kExportSuffix));
    if (!model.ShowFileDialog({.dialogName = kSaveDialog, .save = true})) return;
    model.SetText(kExportPathBox, model.DialogFileName(kSaveDialog));
    const std::string path = model.Text(kExportPathBox);
    if (!SaveNamedRuleFile(model, files, path, kExportExclusionList))
        model.ShowMessage(text::Utf8ToCp936(kExportFailed) + path, form::MessageIcon::Error);
}

void SaveConfiguration(form::ControlModel& model, const RuleFiles& files,
                       const ConfigurationSections& sections) {
    const std::string name = model.Text(kConfigNameBox);
    if (!UsableConfigurationName(name)) return;
    if (!SaveNamedRuleFile(model, files, name, {}, kSessionBoxList, sections))
        model.ShowMessage(
            text::Utf8ToCp936(kSaveFailed) + (name.empty() ? std::string(kDefaultRuleFileShown) : name),
            form::MessageIcon::Error);
}

void LoadConfiguration(form::ControlModel& model, const RuleFiles& files,
                       const ConfigurationSections& sections) {
    ClearRuleBoxes(model, sections);
    text::PauseServingEvents(kLoadPauseMilliseconds);
    const int row = model.SelectedRow(kConfigList);
    const std::string name = row < 0 ? std::string() : model.CellText(kConfigList, row, 0);
    if (UsableConfigurationName(name))
        ShowRule(model, LoadConfigurationFile(model, files, name, RuleInBoxes(model), sections));
}

Rule LoadConfigurationFile(form::ControlModel& boxes, const RuleFiles& files, std::string_view name,
                           Rule rule, const ConfigurationSections& sections) {
    const BesideTheRule beside{.boxes = &boxes, .ignored = kSessionBoxList, .sections = sections};
    if (name.empty())
        return LoadRule(settings::FileSystemPath{DefaultRuleFilePath(files.dataFolder)}, std::move(rule),
                        beside);
    return LoadRule(name, std::move(rule), beside);
}

}  // namespace rules
