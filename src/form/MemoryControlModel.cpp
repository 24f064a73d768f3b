#include "form/MemoryControlModel.h"

#include <algorithm>

#include "form/ControlTable.h"
#include "form/DialogAnswers.h"
#include "form/LineEnds.h"
#include "text/Cp936.h"

namespace form {

MemoryControlModel::MemoryControlModel() {
    for (const ControlSpec& spec : AllControls()) {
        Control& control = controls_[std::string(spec.name)];
        control.text = text::Utf8ToCp936(spec.text);
        control.columns = static_cast<int>(spec.columns.size());
    }
}

MemoryControlModel::Control& MemoryControlModel::At(std::string_view name) {
    auto it = controls_.find(name);
    if (it == controls_.end()) it = controls_.emplace(std::string(name), Control{}).first;
    return it->second;
}

std::string MemoryControlModel::Text(std::string_view name) {
    std::lock_guard lock(mutex_);
    return At(name).text;
}

std::string MemoryControlModel::TextUtf8(std::string_view name) {
    std::lock_guard lock(mutex_);
    const Control& control = At(name);
    return control.utf8 ? *control.utf8 : text::Cp936ToUtf8(control.text);
}

void MemoryControlModel::SetText(std::string_view name, std::string_view text) {
    std::lock_guard lock(mutex_);
    // Multi-line boxes keep their line ends as given, as the window's boxes do.
    Control& control = At(name);
    control.text = std::string(text);
    control.utf8.reset();
}

void MemoryControlModel::SetTextUtf8(std::string_view name, std::string_view utf8) {
    std::lock_guard lock(mutex_);
    SetText(name, text::Utf8ToCp936(utf8));
    At(name).utf8 = std::string(utf8);
}

void MemoryControlModel::PrependText(std::string_view name, std::string_view text) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    control.utf8.reset();
    control.text.insert(0, text);
}

void MemoryControlModel::RemoveFirstLine(std::string_view name) {
    std::lock_guard lock(mutex_);
    std::string& text = At(name).text;
    text.erase(0, FirstLineSize(text));
}

bool MemoryControlModel::Checked(std::string_view name) {
    std::lock_guard lock(mutex_);
    return At(name).checked;
}

void MemoryControlModel::SetChecked(std::string_view name, bool checked) {
    std::lock_guard lock(mutex_);
    At(name).checked = checked;
}

bool MemoryControlModel::Disabled(std::string_view name) {
    std::lock_guard lock(mutex_);
    return At(name).disabled;
}

void MemoryControlModel::SetDisabled(std::string_view name, bool disabled) {
    std::lock_guard lock(mutex_);
    At(name).disabled = disabled;
}

int MemoryControlModel::ComboCount(std::string_view name) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(At(name).comboItems.size());
}

int MemoryControlModel::ComboIndex(std::string_view name) {
    std::lock_guard lock(mutex_);
    return At(name).comboIndex;
}

void MemoryControlModel::SetComboIndex(std::string_view name, int index) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    if (index < 0 || index >= static_cast<int>(control.comboItems.size())) {
        control.comboIndex = -1;
        return;
    }
    control.comboIndex = index;
    control.text = control.comboItems[static_cast<size_t>(index)].first;
}

void MemoryControlModel::AddComboItem(std::string_view name, std::string_view text, std::string_view data) {
    std::lock_guard lock(mutex_);
    At(name).comboItems.emplace_back(std::string(text), std::string(data));
}

std::string MemoryControlModel::ComboItemText(std::string_view name, int index) {
    std::lock_guard lock(mutex_);
    const auto& items = At(name).comboItems;
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)].first
                                                                : "";
}

std::string MemoryControlModel::ComboItemData(std::string_view name, int index) {
    std::lock_guard lock(mutex_);
    const auto& items = At(name).comboItems;
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)].second
                                                                : "";
}

void MemoryControlModel::ClearCombo(std::string_view name) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    control.comboItems.clear();
    control.comboIndex = -1;
}

int MemoryControlModel::CurrentPage() {
    std::lock_guard lock(mutex_);
    return currentPage_;
}

void MemoryControlModel::SetCurrentPage(int index) {
    std::lock_guard lock(mutex_);
    currentPage_ = std::clamp(index, 0, kPageCount - 1);
}

int MemoryControlModel::RowCount(std::string_view name) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(At(name).rows.size());
}

int MemoryControlModel::ColumnCount(std::string_view name) {
    std::lock_guard lock(mutex_);
    return At(name).columns;
}

int MemoryControlModel::InsertRow(std::string_view name, int row) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    const int count = static_cast<int>(control.rows.size());
    if (row < 0 || row > count) row = count;
    control.rows.insert(control.rows.begin() + row,
                        Row{std::vector<std::string>(static_cast<size_t>(control.columns)), false});
    return row;
}

std::string MemoryControlModel::CellText(std::string_view name, int row, int column) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    if (row < 0 || row >= static_cast<int>(control.rows.size()) || column < 0 || column >= control.columns)
        return "";
    return control.rows[static_cast<size_t>(row)].cells[static_cast<size_t>(column)];
}

void MemoryControlModel::SetCellText(std::string_view name, int row, int column, std::string_view text) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    if (row < 0 || row >= static_cast<int>(control.rows.size()) || column < 0 || column >= control.columns)
        return;
    control.rows[static_cast<size_t>(row)].cells[static_cast<size_t>(column)] = std::string(text);
}

std::vector<ListRow> MemoryControlModel::Rows(std::string_view name) {
    std::lock_guard lock(mutex_);
    std::vector<ListRow> rows;
    for (const Row& row : At(name).rows) rows.push_back({row.cells, row.checked});
    return rows;
}

bool MemoryControlModel::RowChecked(std::string_view name, int row) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    return row >= 0 && row < static_cast<int>(control.rows.size()) &&
           control.rows[static_cast<size_t>(row)].checked;
}

void MemoryControlModel::SetRowChecked(std::string_view name, int row, bool checked) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    if (row >= 0 && row < static_cast<int>(control.rows.size()))
        control.rows[static_cast<size_t>(row)].checked = checked;
}

void MemoryControlModel::DeleteRow(std::string_view name, int row) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    if (row < 0 || row >= static_cast<int>(control.rows.size())) return;
    control.rows.erase(control.rows.begin() + row);
    if (control.selectedRow == row)
        control.selectedRow = -1;
    else if (control.selectedRow > row)
        --control.selectedRow;
}

void MemoryControlModel::DeleteAllRows(std::string_view name) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    control.rows.clear();
    control.selectedRow = -1;
}

int MemoryControlModel::SelectedRow(std::string_view name) {
    std::lock_guard lock(mutex_);
    return At(name).selectedRow;
}

void MemoryControlModel::SetSelectedRow(std::string_view name, int row) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    control.selectedRow = row >= 0 && row < static_cast<int>(control.rows.size()) ? row : -1;
}

void MemoryControlModel::ShowConfigMenu() {
    std::string picked;
    {
        std::lock_guard lock(mutex_);
        picked = menuPick_;
    }
    if (!picked.empty()) Raise(picked, ControlEvent::MenuItemPicked);
}

std::string MemoryControlModel::DialogFileName(std::string_view dialogName) {
    std::lock_guard lock(mutex_);
    return At(dialogName).text;
}

void MemoryControlModel::SetDialogFileName(std::string_view dialogName, std::string_view fileName) {
    std::lock_guard lock(mutex_);
    At(dialogName).text = std::string(fileName);
}

bool MemoryControlModel::ShowFileDialog(const FileDialogRequest& request) {
    DialogAnswers answers = CurrentDialogAnswers();
    if (!answers.fileDialog) return false;
    std::optional<std::string> chosen = answers.fileDialog(request, DialogFileName(request.dialogName));
    if (!chosen) return false;
    SetDialogFileName(request.dialogName, *chosen);
    return true;
}

bool MemoryControlModel::SetClipboardText(std::string_view text) {
    std::lock_guard lock(mutex_);
    if (clipboardBusy) return false;
    clipboard_ = std::string(text);
    return true;
}

std::string MemoryControlModel::Clipboard() {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

void MemoryControlModel::ShowMessage(std::string_view text, MessageIcon icon) {
    DialogAnswers answers = CurrentDialogAnswers();
    if (answers.message) answers.message(text, icon);
}

void MemoryControlModel::Connect(std::string_view name, ControlEvent event, std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    At(name).handlers[event].push_back(std::move(handler));
}

void MemoryControlModel::Raise(std::string_view name, ControlEvent event) {
    std::vector<std::function<void()>> handlers;
    {
        std::lock_guard lock(mutex_);
        handlers = At(name).handlers[event];
    }
    for (auto& handler : handlers) handler();
}

void MemoryControlModel::SetMenuPick(std::string pickedItem) {
    std::lock_guard lock(mutex_);
    menuPick_ = std::move(pickedItem);
}

void MemoryControlModel::InOneCall(const std::function<void()>& calls) {
    std::lock_guard lock(mutex_);
    calls();
}

}  // namespace form
