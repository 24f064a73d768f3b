#include "rules/RuleHandlers.h"

#include "form/ControlTable.h"
#include "rules/ConfigListCommands.h"
#include "rules/RuleCommands.h"
#include "rules/RuleControls.h"

namespace rules {

void InstallRuleHandlers(form::ControlModel& model, RuleFiles files, ConfigurationSections sections) {
    using form::ControlEvent;
    model.Connect(kImportButton, ControlEvent::Clicked, [&model, files] { ImportRule(model, files); });
    model.Connect(kExportButton, ControlEvent::Clicked, [&model, files] { ExportRule(model, files); });
    // The press comes before the click, so the name is in the list file when the click rereads it.
    model.Connect(kSaveConfigButton, ControlEvent::LeftButtonDown,
                  [&model, files] { AddConfigurationName(model, files); });
    model.Connect(kSaveConfigButton, ControlEvent::Clicked,
                  [&model, files, sections] { SaveConfigurationAndReloadList(model, files, sections); });
    model.Connect(kClearButton, ControlEvent::Clicked,
                  [&model, sections] { ClearRuleBoxes(model, sections); });
    model.Connect(form::kMenuLoadConfig, ControlEvent::MenuItemPicked,
                  [&model, files, sections] { LoadConfiguration(model, files, sections); });
    model.Connect(form::kMenuDeleteConfig, ControlEvent::MenuItemPicked,
                  [&model, files] { DeleteConfigurationName(model, files); });
}

}  // namespace rules
