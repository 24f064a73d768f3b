#pragma once
// Connects the rule and configuration commands to their controls.

#include "form/ControlModel.h"
#include "rules/ConfigurationSection.h"
#include "settings/FileSystem.h"

namespace rules {

// 按钮4 import, 按钮2 export, 按钮12 press (adds the name) and click (saves, rereads the list), 按钮7
// clear, and the ConfigMenu items "读取此配置" and "删除此配置". The model, the sections (saved,
// loaded and reset with the configuration) and `listFiles`, through which the configuration list's
// file is written, must outlive the handlers.
void InstallRuleHandlers(form::ControlModel& model, ConfigurationSections sections = {},
                         const settings::FileSystem& listFiles = settings::SystemFiles());

}  // namespace rules
