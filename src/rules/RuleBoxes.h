#pragma once
// Where the window shows a rule: each text of the rule and the box that shows it, the box's name
// also being its key in rule files and configurations. Reading and showing a rule goes through here
// and nowhere else.

#include <optional>
#include <string>

#include "form/ControlModel.h"
#include "form/ControlName.h"
#include "rules/Rule.h"

namespace rules {

struct RuleBox {
    form::ControlName box;
    std::string Rule::*text;
    // An exported rule file holds it; the collect page's boxes go into configurations only.
    bool inRuleFile;
};

inline constexpr RuleBox kRuleTextBoxes[] = {
    {"编辑框10", &Rule::name, true},
    {"编辑框9", &Rule::listAddress, true},
    {"编辑框8", &Rule::titlePattern, true},
    {"编辑框12", &Rule::addressPattern, true},
    {"编辑框1", &Rule::titleLeft, true},
    {"编辑框2", &Rule::titleRight, true},
    {"编辑框3", &Rule::contentLeft, true},
    {"编辑框4", &Rule::contentRight, true},
    {"编辑框14", &Rule::addressPrefix, false},
    {"编辑框21", &Rule::relativeImageLeft, false},
    {"编辑框22", &Rule::relativeImageRight, false},
    {"编辑框23", &Rule::replacedImageLeft, false},
    {"编辑框24", &Rule::replacedImageRight, false},
};

// The check box that shows completeAddresses; no file holds it.
inline constexpr form::ControlName kCompleteAddressesBox = "选择框2";

// The entry of the box; nullopt for a box that shows no text of a rule.
std::optional<RuleBox> FindRuleBox(form::ControlName box);

// The rule as the boxes show it.
Rule RuleInBoxes(form::ControlModel& model);

// Every box of the rule set to show it.
void ShowRule(form::ControlModel& model, const Rule& rule);

}  // namespace rules
