#include "rules/RuleHandlers.h"

#include "form/ControlTable.h"
#include "rules/ConfigListCommands.h"
#include "rules/RuleCommands.h"
#include "rules/RuleControls.h"

namespace rules {

void InstallRuleHandlers(form::ControlModel& model, ConfigurationSections sections,
                         const settings::FileSystem& listFiles) {
    using form::ControlEvent;
    model.Connect(kImportButton, ControlEvent::Clicked, [&model] { ImportRule(model); });
    model.Connect(kExportButton, ControlEvent::Clicked, [&model] { ExportRule(model); });
    // The press comes before the click, so the name is in the list file when the click rereads it.
    model.Connect(kSaveConfigButton, ControlEvent::LeftButtonDown,
                  [&model, &listFiles] { AddConfigurationName(model, listFiles); });
    model.Connect(kSaveConfigButton, ControlEvent::Clicked,
                  [&model, sections] { SaveConfigurationAndReloadList(model, sections); });
    model.Connect(kClearButton, ControlEvent::Clicked,
                  [&model, sections] { ClearRuleBoxes(model, sections); });
    model.Connect(form::kMenuLoadConfig, ControlEvent::MenuItemPicked,
                  [&model, sections] { LoadConfiguration(model, sections); });
    model.Connect(form::kMenuDeleteConfig, ControlEvent::MenuItemPicked,
                  [&model, &listFiles] { DeleteConfigurationName(model, listFiles); });
}

}  // namespace rules
