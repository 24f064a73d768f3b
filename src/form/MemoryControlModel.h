#pragma once
// The control model without a window: every control of the form with its default text, held in
// memory. Core tests drive handlers through it; Raise() stands in for the user.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "form/ControlModel.h"

namespace form {

class MemoryControlModel : public ControlModel {
public:
    MemoryControlModel();

    std::string Text(std::string_view name) override;
    std::string TextUtf8(std::string_view name) override;
    void SetText(std::string_view name, std::string_view text) override;
    void PrependText(std::string_view name, std::string_view text) override;
    void RemoveFirstLine(std::string_view name) override;
    bool Checked(std::string_view name) override;
    void SetChecked(std::string_view name, bool checked) override;
    bool Disabled(std::string_view name) override;
    void SetDisabled(std::string_view name, bool disabled) override;
    int ComboCount(std::string_view name) override;
    int ComboIndex(std::string_view name) override;
    void SetComboIndex(std::string_view name, int index) override;
    void AddComboItem(std::string_view name, std::string_view text, std::string_view data) override;
    std::string ComboItemText(std::string_view name, int index) override;
    std::string ComboItemData(std::string_view name, int index) override;
    void ClearCombo(std::string_view name) override;
    int CurrentPage() override;
    void SetCurrentPage(int index) override;
    int RowCount(std::string_view name) override;
    int ColumnCount(std::string_view name) override;
    int InsertRow(std::string_view name, int row) override;
    std::string CellText(std::string_view name, int row, int column) override;
    void SetCellText(std::string_view name, int row, int column, std::string_view text) override;
    bool RowChecked(std::string_view name, int row) override;
    void SetRowChecked(std::string_view name, int row, bool checked) override;
    std::vector<ListRow> Rows(std::string_view name) override;
    void DeleteRow(std::string_view name, int row) override;
    void DeleteAllRows(std::string_view name) override;
    int SelectedRow(std::string_view name) override;
    void SetSelectedRow(std::string_view name, int row) override;
    void ShowConfigMenu() override;
    std::string DialogFileName(std::string_view dialogName) override;
    void SetDialogFileName(std::string_view dialogName, std::string_view fileName) override;
    bool ShowFileDialog(const FileDialogRequest& request) override;
    bool SetClipboardText(std::string_view text) override;
    void ShowMessage(std::string_view text, MessageIcon icon) override;
    void Connect(std::string_view name, ControlEvent event, std::function<void()> handler) override;
    void InOneCall(const std::function<void()>& calls) override;

    // Sets a box's text as a widget would hold it, typed in UTF-8: Text() gives its program text,
    // TextUtf8() these bytes, until the next SetText or PrependText.
    void SetTextUtf8(std::string_view name, std::string_view utf8);
    // Runs the handlers connected to the control's event, as a user action would.
    void Raise(std::string_view name, ControlEvent event);
    // What the popup menu does when shown: the item to pick, or empty to dismiss.
    void SetMenuPick(std::string pickedItem);
    std::string Clipboard();
    bool clipboardBusy = false;

private:
    struct Row {
        std::vector<std::string> cells;
        bool checked = false;
    };
    struct Control {
        std::string text;
        std::optional<std::string> utf8;  // set by SetTextUtf8 only
        bool checked = false;
        bool disabled = false;
        int columns = 0;
        int comboIndex = -1;
        std::vector<std::pair<std::string, std::string>> comboItems;
        std::vector<Row> rows;
        int selectedRow = -1;
        std::map<ControlEvent, std::vector<std::function<void()>>> handlers;
    };
    Control& At(std::string_view name);  // caller holds mutex_

    std::recursive_mutex mutex_;
    std::map<std::string, Control, std::less<>> controls_;  // guarded by mutex_
    int currentPage_ = 0;
    std::string menuPick_;
    std::string clipboard_;
};

}  // namespace form
