/*
 * Binds the collect page's buttons, list right-clicks and label presses to small functions that
 * read and write nothing but the control model. InstallCollectPageCommands connects each handler
 * with the model captured by reference, so the model has to live as long as its connections. The
 * three check commands share one walk over the article list, ForEachArticleRow.
 */
#include "app/CollectPageCommands.h"

#include <string_view>

namespace app {
namespace {

constexpr std::string_view kArticleList = "超级列表框1";
constexpr std::string_view kConfigList = "超级列表框2";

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
    model.Connect("按钮9", ControlEvent::Clicked, [&model] { CheckAllRows(model); });
    model.Connect("按钮10", ControlEvent::Clicked, [&model] { UncheckAllRows(model); });
    model.Connect("按钮11", ControlEvent::Clicked, [&model] { InvertRowChecks(model); });
    model.Connect("按钮5", ControlEvent::Clicked, [&model] { ClearArticleList(model); });
    model.Connect(kArticleList, ControlEvent::RightClick, [&model] { PopUpConfigMenu(model); });
    model.Connect(kConfigList, ControlEvent::RightClick, [&model] { PopUpConfigMenu(model); });
    static constexpr form::ControlName kCopiedLabels[] = {"透明标签7", "透明标签8"};
    // The handler captures the label by value, because the loop variable is gone by the time a
    // press arrives.
    for (form::ControlName label : kCopiedLabels)
        model.Connect(label, ControlEvent::LeftButtonDown,
                      [&model, label] { CopyLabelToClipboard(model, label); });
}

}  // namespace app
