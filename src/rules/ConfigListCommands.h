#pragma once
// The configuration name list 超级列表框2 and its file: the press and the click of "保存配置"
// (按钮12) and the ConfigMenu item "删除此配置".

#include "form/ControlModel.h"
#include "rules/ConfigurationSection.h"
#include "rules/RuleFiles.h"

namespace rules {

// When the window opens: the list shows the names of the list file. Without it, the first save of a
// run would write a list file holding only that run's names.
void LoadConfigurationNames(form::ControlModel& model);

// Left button pressed on 按钮12, before any click: a row with the name in 编辑框10 is added and the
// list file written. A keyboard click does not come here.
void AddConfigurationName(form::ControlModel& model, const RuleFiles& files);

// Click of 按钮12: the configuration is saved, then the list is read back from its file.
void SaveConfigurationAndReloadList(form::ControlModel& model, const RuleFiles& files,
                                    const ConfigurationSections& sections = {});

// "删除此配置": the current row goes, then every row with an empty name, checked from the last row
// to the first with a 500 ms pause serving window events after each; then the list file is written.
// The configuration's rule file stays.
void DeleteConfigurationName(form::ControlModel& model, const RuleFiles& files);

}  // namespace rules
