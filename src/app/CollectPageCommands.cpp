#include "app/CollectPageCommands.h"

#include "app/WindowNames.h"
#include "collect/CollectNames.h"
#include "rules/RuleControls.h"

namespace app {
namespace {

using collect::kArticleList;
using rules::kConfigList;

template <typename RowAction>
void ForEachArticleRow(form::ControlModel& model, RowAction action) {
    // The count is read once before the loop, so an action must not add or delete rows; an empty
    // list runs no action.
    const int count = model.RowCount(kArticleList);
    for (int row = 0; row < count; ++row) action(row);
}

}  // namespace

void CheckAllRows(form::ControlModel& model) {
    ForEachArticleRow(model, [&](int row) { model.SetRowChecked(kArticleList, row, true); });
}

void UncheckAllRows(form::ControlModel& model) {
    ForEachArticleRow(model, [&](int row) { model.SetRowChecked(kArticleList, row, false); });
}

void InvertRowChecks(form::ControlModel& model) {
    ForEachArticleRow(model, [&](int row) {
        // Each row is flipped from its own state: checked, unchecked, checked becomes unchecked,
        // checked, unchecked.
        model.SetRowChecked(kArticleList, row, !model.RowChecked(kArticleList, row));
    });
}

void ClearArticleList(form::ControlModel& model) {
    model.DeleteAllRows(kArticleList);
}

// The same menu for both lists; its items always act on the configuration list.
void PopUpConfigMenu(form::ControlModel& model) {
    model.ShowConfigMenu();
}

void CopyLabelToClipboard(form::ControlModel& model, form::ControlName labelName) {
    model.SetClipboardText(model.Text(labelName));
}

void InstallCollectPageCommands(form::ControlModel& model) {
    using form::ControlEvent;
    model.Connect(kCheckAllButton, ControlEvent::Clicked, [&model] { CheckAllRows(model); });
    model.Connect(kUncheckAllButton, ControlEvent::Clicked, [&model] { UncheckAllRows(model); });
    model.Connect(kInvertChecksButton, ControlEvent::Clicked, [&model] { InvertRowChecks(model); });
    model.Connect(kClearListButton, ControlEvent::Clicked, [&model] { ClearArticleList(model); });
    model.Connect(kArticleList, ControlEvent::RightClick, [&model] { PopUpConfigMenu(model); });
    model.Connect(kConfigList, ControlEvent::RightClick, [&model] { PopUpConfigMenu(model); });
    static constexpr form::ControlName kCopiedLabels[] = {kLazyAnyLabel, kLazyAnyLinesLabel};
    for (form::ControlName label : kCopiedLabels)
        model.Connect(label, ControlEvent::LeftButtonDown,
                      [&model, label] { CopyLabelToClipboard(model, label); });
}

}  // namespace app
