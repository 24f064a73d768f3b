/*
 * Keeps the state of a form's controls in a map from name to record, filled once from the control
 * table. Later calls reach a record through At() under one recursive mutex, so a method may call
 * another while it holds the lock. Box text is held as CP936 program text, with the UTF-8 it came
 * from beside it when there is one. Connect() stores handlers and Raise() runs them, while
 * messages, questions and file choices go on to the Dialogs object. Handlers and dialogs are
 * called after a method has let go of its own lock.
 */
#include "form/MemoryControlModel.h"

#include <algorithm>

#include "form/ControlTable.h"
#include "form/LineEnds.h"
#include "settings/SecretWipe.h"
#include "text/Cp936.h"

namespace form {

MemoryControlModel::MemoryControlModel(Dialogs& dialogs) : dialogs_(dialogs) {
    for (const ControlSpec& spec : AllControls()) {
        Control& control = controls_[std::string(spec.name)];
        control.text = text::Utf8ToCp936(spec.text);
        // The column count is set only here; rows added later get exactly this many cells, and the
        // cell methods check their bounds against it.
        control.columns = static_cast<int>(spec.columns.size());
    }
    // The tab control and the menu items raise events under their names but have no row of their own.
    for (std::string_view name : {kTabControlName, kMenuLoadConfig, kMenuDeleteConfig})
        controls_[std::string(name)];
}

// No entry is ever erased from the map, so the reference stays good while others are looked up. It
// may be used only as long as the caller holds the lock.
MemoryControlModel::Control& MemoryControlModel::At(ControlName name) {
    auto it = controls_.find(name.View());
    // A name the form does not have is refused rather than made up: its calls change nothing and
    // read what a new control holds, as the window finds no widget for it.
    if (it == controls_.end()) {
        // Cleared at each refused lookup, so nothing written under one unknown name shows up under
        // the next: SetChecked(true) followed by Checked() on such a name gives false.
        refused_ = Control{};
        return refused_;
    }
    return it->second;
}

std::string MemoryControlModel::Text(ControlName name) {
    std::lock_guard lock(mutex_);
    return At(name).text;
}

std::string MemoryControlModel::TextUtf8(ControlName name) {
    std::lock_guard lock(mutex_);
    const Control& control = At(name);
    // The kept UTF-8 comes first because CP936 cannot hold every character, and converting back
    // would not restore those it lacks.
    return control.utf8 ? *control.utf8 : text::Cp936ToUtf8(control.text);
}

void MemoryControlModel::SetText(ControlName name, std::string_view text) {
    std::lock_guard lock(mutex_);
    // Multi-line boxes keep their line ends as given, as the window's boxes do.
    Control& control = At(name);
    control.text = std::string(text);
    // Without this, TextUtf8() would go on returning the bytes of the earlier text.
    control.utf8.reset();
}

void MemoryControlModel::SetTextUtf8(ControlName name, std::string_view utf8) {
    std::lock_guard lock(mutex_);
    // SetText() must come first: it drops the UTF-8 copy, which the next line then stores. The
    // nested call locks the mutex a second time, which a recursive one allows.
    SetText(name, text::Utf8ToCp936(utf8));
    At(name).utf8 = std::string(utf8);
}

void MemoryControlModel::WipeText(ControlName name) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    settings::WipeSecret(control.text);
    // The UTF-8 copy holds the same secret, and reset() alone would free its memory without
    // zeroing it.
    if (control.utf8) settings::WipeSecret(*control.utf8);
    control.utf8.reset();
}

void MemoryControlModel::PrependText(ControlName name, std::string_view text) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    control.utf8.reset();
    control.text.insert(0, text);
}

void MemoryControlModel::RemoveFirstLine(ControlName name) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    control.utf8.reset();
    // The break goes together with its line: "a\r\nb" loses three bytes and leaves "b", and a text
    // without a break becomes empty.
    control.text.erase(0, FirstLineSize(control.text));
}

bool MemoryControlModel::Checked(ControlName name) {
    std::lock_guard lock(mutex_);
    return At(name).checked;
}

void MemoryControlModel::SetChecked(ControlName name, bool checked) {
    std::lock_guard lock(mutex_);
    At(name).checked = checked;
}

bool MemoryControlModel::Disabled(ControlName name) {
    std::lock_guard lock(mutex_);
    return At(name).disabled;
}

void MemoryControlModel::SetDisabled(ControlName name, bool disabled) {
    std::lock_guard lock(mutex_);
    At(name).disabled = disabled;
}

int MemoryControlModel::ComboCount(ControlName name) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(At(name).comboItems.size());
}

int MemoryControlModel::ComboIndex(ControlName name) {
    std::lock_guard lock(mutex_);
    return At(name).comboIndex;
}

void MemoryControlModel::SetComboIndex(ControlName name, int index) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    // An index outside the list clears the selection but leaves the box text alone. With three
    // items, 0 to 2 select, while -1 and 3 both give -1.
    if (index < 0 || index >= static_cast<int>(control.comboItems.size())) {
        control.comboIndex = -1;
        return;
    }
    control.comboIndex = index;
    // Selecting an item also puts its text in the box, so Text() returns what was picked.
    control.text = control.comboItems[static_cast<size_t>(index)].first;
}

void MemoryControlModel::AddComboItem(ControlName name, std::string_view text, std::string_view data) {
    std::lock_guard lock(mutex_);
    At(name).comboItems.emplace_back(std::string(text), std::string(data));
}

std::string MemoryControlModel::ComboItemText(ControlName name, int index) {
    std::lock_guard lock(mutex_);
    const auto& items = At(name).comboItems;
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)].first
                                                                : "";
}

std::string MemoryControlModel::ComboItemData(ControlName name, int index) {
    std::lock_guard lock(mutex_);
    const auto& items = At(name).comboItems;
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)].second
                                                                : "";
}

void MemoryControlModel::ClearCombo(ControlName name) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    control.comboItems.clear();
    // The old index would point into a list that is now empty. The box text stays as it was.
    control.comboIndex = -1;
}

int MemoryControlModel::CurrentPage() {
    std::lock_guard lock(mutex_);
    return currentPage_;
}

void MemoryControlModel::SetCurrentPage(int index) {
    std::lock_guard lock(mutex_);
    // A page out of range is moved to the nearest valid one: -1 becomes 0, and kPageCount becomes
    // the last page.
    currentPage_ = std::clamp(index, 0, kPageCount - 1);
}

int MemoryControlModel::RowCount(ControlName name) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(At(name).rows.size());
}

int MemoryControlModel::ColumnCount(ControlName name) {
    std::lock_guard lock(mutex_);
    return At(name).columns;
}

int MemoryControlModel::InsertRow(ControlName name, int row) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    const int count = static_cast<int>(control.rows.size());
    // Any position outside the list means the end: with three rows, -1 and 7 both become 3. The
    // caller must use the returned index, not the one it passed.
    if (row < 0 || row > count) row = count;
    control.rows.insert(control.rows.begin() + row,
                        Row{std::vector<std::string>(static_cast<size_t>(control.columns)), false});
    return row;
}

int MemoryControlModel::AppendRows(ControlName name, std::vector<ListRow> rows) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    const int first = static_cast<int>(control.rows.size());
    control.rows.reserve(control.rows.size() + rows.size());
    for (ListRow& add : rows) {
        // Short rows are padded with empty cells and long ones cut, so a row of three cells in a
        // two-column list loses its third. CellText() and SetCellText() index the cells relying on
        // this.
        add.cells.resize(static_cast<size_t>(control.columns));
        control.rows.push_back(Row{std::move(add.cells), add.checked});
    }
    // The index of the first row added; for an empty batch it is just the current row count.
    return first;
}

std::string MemoryControlModel::CellText(ControlName name, int row, int column) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    if (row < 0 || row >= static_cast<int>(control.rows.size()) || column < 0 || column >= control.columns)
        return "";
    return control.rows[static_cast<size_t>(row)].cells[static_cast<size_t>(column)];
}

void MemoryControlModel::SetCellText(ControlName name, int row, int column, std::string_view text) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    if (row < 0 || row >= static_cast<int>(control.rows.size()) || column < 0 || column >= control.columns)
        return;
    control.rows[static_cast<size_t>(row)].cells[static_cast<size_t>(column)] = std::string(text);
}

std::vector<ListRow> MemoryControlModel::Rows(ControlName name) {
    std::lock_guard lock(mutex_);
    std::vector<ListRow> rows;
    // Copied under a single lock, so the caller gets all rows as they were at one moment, which
    // separate CellText() calls would not ensure.
    for (const Row& row : At(name).rows) rows.push_back({row.cells, row.checked});
    return rows;
}

bool MemoryControlModel::RowChecked(ControlName name, int row) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    return row >= 0 && row < static_cast<int>(control.rows.size()) &&
           control.rows[static_cast<size_t>(row)].checked;
}

void MemoryControlModel::SetRowChecked(ControlName name, int row, bool checked) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    if (row >= 0 && row < static_cast<int>(control.rows.size()))
        control.rows[static_cast<size_t>(row)].checked = checked;
}

void MemoryControlModel::DeleteRow(ControlName name, int row) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    if (row < 0 || row >= static_cast<int>(control.rows.size())) return;
    control.rows.erase(control.rows.begin() + row);
    // The selection follows its row, not its number. With row 3 selected, deleting row 1 moves it
    // to 2, deleting row 3 clears it, and deleting row 4 leaves it at 3.
    if (control.selectedRow == row)
        control.selectedRow = -1;
    else if (control.selectedRow > row)
        --control.selectedRow;
}

void MemoryControlModel::DeleteAllRows(ControlName name) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    control.rows.clear();
    control.selectedRow = -1;
}

int MemoryControlModel::SelectedRow(ControlName name) {
    std::lock_guard lock(mutex_);
    return At(name).selectedRow;
}

void MemoryControlModel::SetSelectedRow(ControlName name, int row) {
    std::lock_guard lock(mutex_);
    Control& control = At(name);
    control.selectedRow = row >= 0 && row < static_cast<int>(control.rows.size()) ? row : -1;
}

void MemoryControlModel::ShowConfigMenu() {
    std::string picked;
    {
        std::lock_guard lock(mutex_);
        // Copied so that the lock is released before Raise() runs the handlers. The pick is not
        // used up: each later showing picks the same item until SetMenuPick() changes it.
        picked = menuPick_;
    }
    // An item the form does not have raises nothing, as in the window.
    if (auto item = ControlName::Find(picked)) Raise(*item, ControlEvent::MenuItemPicked);
}

std::string MemoryControlModel::DialogFileName(ControlName dialogName) {
    std::lock_guard lock(mutex_);
    return At(dialogName).text;
}

void MemoryControlModel::SetDialogFileName(ControlName dialogName, std::string_view fileName) {
    std::lock_guard lock(mutex_);
    At(dialogName).text = std::string(fileName);
}

bool MemoryControlModel::ShowFileDialog(const FileDialogRequest& request) {
    std::optional<ControlName> dialog = ControlName::Find(request.dialogName);
    if (!dialog) return false;
    // No lock is held here while the dialog is answered, so other threads can go on using the
    // model meanwhile.
    std::optional<std::string> chosen = dialogs_.ChooseFile(request, DialogFileName(*dialog));
    // A cancelled dialog keeps its earlier file name.
    if (!chosen) return false;
    SetDialogFileName(*dialog, *chosen);
    return true;
}

bool MemoryControlModel::SetClipboardText(std::string_view text) {
    std::lock_guard lock(mutex_);
    // A busy clipboard refuses the text and keeps what it held.
    if (clipboardBusy) return false;
    clipboard_ = std::string(text);
    return true;
}

std::string MemoryControlModel::Clipboard() {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

void MemoryControlModel::ShowMessage(std::string_view text, MessageIcon icon) {
    dialogs_.ShowMessage(text, icon);
}

int MemoryControlModel::AskChoice(std::string_view text, const std::vector<std::string>& choices,
                                  int defaultChoice) {
    return dialogs_.AskChoice(text, choices, defaultChoice);
}

void MemoryControlModel::Connect(ControlName name, ControlEvent event, std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    // Handlers add up and run in the order they were connected; one connected twice runs twice.
    At(name).handlers[event].push_back(std::move(handler));
}

void MemoryControlModel::Raise(ControlName name, ControlEvent event) {
    std::vector<std::function<void()>> handlers;
    {
        std::lock_guard lock(mutex_);
        // A copy, so a handler may connect others without disturbing the loop below; those first
        // run at the next Raise().
        handlers = At(name).handlers[event];
    }
    for (auto& handler : handlers) handler();
}

void MemoryControlModel::SetMenuPick(std::string pickedItem) {
    std::lock_guard lock(mutex_);
    menuPick_ = std::move(pickedItem);
}

void MemoryControlModel::HandOver(std::function<void()> calls) {
    std::lock_guard lock(mutex_);
    // The whole batch runs under the lock, so other threads see none of its changes or all of
    // them. The calls must not wait for a thread that itself needs this model, or both would hang.
    calls();
}

}  // namespace form
