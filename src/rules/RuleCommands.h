#pragma once
// The rule commands of the main window, each one handler of a button or of ConfigMenu.

#include <string_view>

#include "form/ControlModel.h"
#include "rules/ConfigurationSection.h"
#include "rules/Rule.h"
#include "rules/RuleFiles.h"

namespace rules {

// Empties the boxes of "清空所有规则": the eight a rule file holds, and resets the sections. The login
// boxes, the write page, the prefix and image boxes and the log keep their texts, so a batch after it
// still has a blog and a time to publish with.
void ClearRuleBoxes(form::ControlModel& model, const ConfigurationSections& sections = {});

// "导入规则": the open dialog, its file name into 编辑框20, then that file loaded (the default rule
// file for an empty name). A cancelled dialog keeps its last file name, so the file of the last
// confirmed import loads again.
void ImportRule(form::ControlModel& model, const RuleFiles& files);

// "另存为此规则": the save dialog proposes the configuration name + ".txt"; a confirmed path goes
// into 编辑框19 and receives the eight rule boxes. A cancel writes nothing.
void ExportRule(form::ControlModel& model, const RuleFiles& files);

// "保存配置": every edit box and every section into the configuration named by 编辑框10, the session
// boxes (kSessionBoxList) as empty values.
void SaveConfiguration(form::ControlModel& model, const RuleFiles& files,
                       const ConfigurationSections& sections = {});

// "读取此配置": clears the rule boxes, pauses 500 ms serving window events, then loads the
// configuration named by the current row of 超级列表框2, its sections with it.
void LoadConfiguration(form::ControlModel& model, const RuleFiles& files,
                       const ConfigurationSections& sections = {});

// The configuration's file (a name IsPlainConfigurationName accepts, or empty for the default rule
// file): its rule over `rule`, its other boxes into the model, passing by the session boxes an older
// save may still hold.
Rule LoadConfigurationFile(form::ControlModel& boxes, const RuleFiles& files, std::string_view name,
                           Rule rule = {}, const ConfigurationSections& sections = {});

// A configuration name (program text) that may become a file of the configuration folder: no "/"
// or "\", not "." or "..", not empty once leading blanks are dropped. Any other name reads and
// writes nothing, so a rule file cannot lead a save out of that folder. The empty name is not one
// either; it stands for the default rule file.
bool IsPlainConfigurationName(std::string_view name);

}  // namespace rules
