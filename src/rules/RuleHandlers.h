#pragma once
// Connects the rule and configuration commands to their controls.

#include "form/ControlModel.h"
#include "rules/ConfigurationSection.h"
#include "rules/RuleFiles.h"

namespace rules {

// 按钮4 import, 按钮2 export, 按钮12 press (adds the name) and click (saves, rereads the list), 按钮7
// clear, and the ConfigMenu items "读取此配置" and "删除此配置", keeping their files where `files`
// says. The model, the sections (saved, loaded and reset with the configuration) and the list's file
// system must outlive the handlers.
void InstallRuleHandlers(form::ControlModel& model, RuleFiles files, ConfigurationSections sections = {});

}  // namespace rules
