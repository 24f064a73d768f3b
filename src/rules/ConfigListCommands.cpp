#include "rules/ConfigListCommands.h"

#include "rules/ConfigListFile.h"
#include "rules/RuleCommands.h"
#include "rules/RuleControls.h"
#include "text/EventHook.h"

namespace rules {
namespace {

constexpr int kRowPauseMilliseconds = 500;

std::string ListFileName() {
    return std::string(kListFileName);
}

}  // namespace

void LoadConfigurationNames(form::ControlModel& model) {
    ReadListFile(model, kConfigList, ListFileName());
}

void AddConfigurationName(form::ControlModel& model) {
    const int row = model.InsertRow(kConfigList, -1);
    model.SetCellText(kConfigList, row, 0, model.Text(kConfigNameBox));
    WriteListFile(model, kConfigList, ListFileName());
}

void SaveConfigurationAndReloadList(form::ControlModel& model, const ConfigurationSections& sections) {
    SaveConfiguration(model, sections);
    ReadListFile(model, kConfigList, ListFileName());
}

void DeleteConfigurationName(form::ControlModel& model) {
    const int current = model.SelectedRow(kConfigList);
    if (current >= 0) model.DeleteRow(kConfigList, current);
    // Window events go on during the pauses and may change the list: each row is read afresh, and a
    // row that is gone by then reads as empty and deletes nothing.
    for (int k = model.RowCount(kConfigList); k >= 1; --k) {
        if (model.CellText(kConfigList, k - 1, 0).empty()) model.DeleteRow(kConfigList, k - 1);
        text::PauseServingEvents(kRowPauseMilliseconds);
    }
    WriteListFile(model, kConfigList, ListFileName());
}

}  // namespace rules
