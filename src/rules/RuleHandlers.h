#pragma once
// Connects the rule and configuration commands to their controls.

#include "form/ControlModel.h"

namespace rules {

// 按钮4 import, 按钮2 export, 按钮12 press (adds the name) and click (saves, rereads the list), 按钮7
// clear, and the ConfigMenu items "读取此配置" and "删除此配置". The model must outlive its handlers.
void InstallRuleHandlers(form::ControlModel& model);

}  // namespace rules
