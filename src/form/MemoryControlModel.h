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
    // The file dialogs, message boxes and questions go to `dialogs`, which must outlive the model.
    explicit MemoryControlModel(Dialogs& dialogs = NobodyToAsk());

    std::string Text(ControlName name) override;
    std::string TextUtf8(ControlName name) override;
    void SetText(ControlName name, std::string_view text) override;
    // Text() gives its program text, TextUtf8() these bytes, until the next SetText or PrependText.
    void SetTextUtf8(ControlName name, std::string_view utf8) override;
    // Empties the box after zeroing its memory: a password no longer needed leaves no copy there.
    void WipeText(ControlName name);
    void PrependText(ControlName name, std::string_view text) override;
    void RemoveFirstLine(ControlName name) override;
    bool Checked(ControlName name) override;
    void SetChecked(ControlName name, bool checked) override;
    bool Disabled(ControlName name) override;
    void SetDisabled(ControlName name, bool disabled) override;
    int ComboCount(ControlName name) override;
    int ComboIndex(ControlName name) override;
    void SetComboIndex(ControlName name, int index) override;
    void AddComboItem(ControlName name, std::string_view text, std::string_view data) override;
    std::string ComboItemText(ControlName name, int index) override;
    std::string ComboItemData(ControlName name, int index) override;
    void ClearCombo(ControlName name) override;
    int CurrentPage() override;
    void SetCurrentPage(int index) override;
    int RowCount(ControlName name) override;
    int ColumnCount(ControlName name) override;
    int InsertRow(ControlName name, int row) override;
    int AppendRows(ControlName name, std::vector<ListRow> rows) override;
    std::string CellText(ControlName name, int row, int column) override;
    void SetCellText(ControlName name, int row, int column, std::string_view text) override;
    bool RowChecked(ControlName name, int row) override;
    void SetRowChecked(ControlName name, int row, bool checked) override;
    std::vector<ListRow> Rows(ControlName name) override;
    void DeleteRow(ControlName name, int row) override;
    void DeleteAllRows(ControlName name) override;
    int SelectedRow(ControlName name) override;
    void SetSelectedRow(ControlName name, int row) override;
    void ShowConfigMenu() override;
    std::string DialogFileName(ControlName dialogName) override;
    void SetDialogFileName(ControlName dialogName, std::string_view fileName) override;
    bool ShowFileDialog(const FileDialogRequest& request) override;
    bool SetClipboardText(std::string_view text) override;
    void ShowMessage(std::string_view text, MessageIcon icon) override;
    // The installed answer, or the default when none is.
    int AskChoice(std::string_view text, const std::vector<std::string>& choices, int defaultChoice) override;
    void Connect(ControlName name, ControlEvent event, std::function<void()> handler) override;
    void HandOver(std::function<void()> calls) override;

    // Runs the handlers connected to the control's event, as a user action would.
    void Raise(ControlName name, ControlEvent event);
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
    Control& At(ControlName name);  // caller holds mutex_

    Dialogs& dialogs_;
    std::recursive_mutex mutex_;
    std::map<std::string, Control, std::less<>> controls_;  // guarded by mutex_
    Control refused_;  // what a name outside the form reaches; guarded by mutex_
    int currentPage_ = 0;
    std::string menuPick_;
    std::string clipboard_;
};

}  // namespace form
