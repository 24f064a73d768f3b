#include "rules/RuleBoxes.h"

#include <algorithm>

namespace rules {

std::optional<RuleBox> FindRuleBox(form::ControlName box) {
    const auto* found = std::find_if(std::begin(kRuleTextBoxes), std::end(kRuleTextBoxes),
                                     [box](const RuleBox& entry) { return entry.box == box; });
    if (found == std::end(kRuleTextBoxes)) return std::nullopt;
    return *found;
}

Rule RuleInBoxes(form::ControlModel& model) {
    Rule rule;
    for (const RuleBox& entry : kRuleTextBoxes) rule.*entry.text = model.Text(entry.box);
    rule.completeAddresses = model.Checked(kCompleteAddressesBox);
    return rule;
}

void ShowRule(form::ControlModel& model, const Rule& rule) {
    for (const RuleBox& entry : kRuleTextBoxes) model.SetText(entry.box, rule.*entry.text);
    model.SetChecked(kCompleteAddressesBox, rule.completeAddresses);
}

}  // namespace rules
