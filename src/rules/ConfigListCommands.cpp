#include "rules/ConfigListCommands.h"

#include "rules/ConfigListFile.h"
#include "rules/RuleCommands.h"
#include "rules/RuleControls.h"
#include "text/Cp936.h"
#include "text/EventHook.h"

namespace rules {
namespace {

constexpr int kRowPauseMilliseconds = 500;

std::string ListFileName() {
    return std::string(kListFileName);
}

// The list in the window is the user's; the file behind it is what the next start shows.
void WriteListOrSay(form::ControlModel& model, const RuleFiles& files) {
    if (WriteListFile(model, kConfigList, ListFileName(), *files.listFiles)) return;
    model.ShowMessage(text::Utf8ToCp936("配置列表没能保存，文件写不进去：") + ListFileName(),
                      form::MessageIcon::Error);
}

}  // namespace

void LoadConfigurationNames(form::ControlModel& model) {
    ReadListFile(model, kConfigList, ListFileName());
}

void AddConfigurationName(form::ControlModel& model, const RuleFiles& files) {
    const int row = model.InsertRow(kConfigList, -1);
    model.SetCellText(kConfigList, row, 0, model.Text(kConfigNameBox));
    WriteListOrSay(model, files);
}

void SaveConfigurationAndReloadList(form::ControlModel& model, const RuleFiles& files,
                                    const ConfigurationSections& sections) {
    SaveConfiguration(model, files, sections);
    ReadListFile(model, kConfigList, ListFileName());
}

void DeleteConfigurationName(form::ControlModel& model, const RuleFiles& files) {
    const int current = model.SelectedRow(kConfigList);
    if (current >= 0) model.DeleteRow(kConfigList, current);
    // Window events go on during the pauses and may change the list: each row is read afresh, and a
    // row that is gone by then reads as empty and deletes nothing.
    for (int k = model.RowCount(kConfigList); k >= 1; --k) {
        if (model.CellText(kConfigList, k - 1, 0).empty()) model.DeleteRow(kConfigList, k - 1);
        text::PauseServingEvents(kRowPauseMilliseconds);
    }
    WriteListOrSay(model, files);
}

}  // namespace rules
