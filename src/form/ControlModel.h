#pragma once
// The main window as the handlers see it: controls addressed by their form name (UTF-8, as written
// in ControlTable), texts in program text (cp936). The window implements it over its widgets; tests
// of the core use MemoryControlModel. Every call may come from any thread: a call from another thread
// is carried out on the window thread and waits for it, so each call is one complete operation.
// Multi-line edit boxes read and write CR LF line ends.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/ControlKind.h"
#include "form/ControlName.h"
#include "form/Dialogs.h"

namespace form {

// One row of a list view: its cells, column by column, and its tick.
struct ListRow {
    std::vector<std::string> cells;
    bool checked = false;
};

class ControlModel {
public:
    virtual ~ControlModel() = default;

    // Edit boxes, labels, combo boxes (the edit part); check boxes and buttons read their caption.
    virtual std::string Text(ControlName name) = 0;
    // The same text as the widget holds it, in UTF-8: what program text would lose (a character cp936
    // lacks, such as "ä" or an emoji) is kept. For what goes to the blog exactly as typed (the login).
    virtual std::string TextUtf8(ControlName name) = 0;
    virtual void SetText(ControlName name, std::string_view text) = 0;
    // Sets the text from UTF-8, so the widget holds exactly these characters and TextUtf8() gives
    // them back (a remembered password filled in as it was typed).
    virtual void SetTextUtf8(ControlName name, std::string_view utf8) = 0;
    // Puts text in front of what a multi-line box holds without setting the whole text again, so
    // growing queues and logs stay linear. The window may take the text in on its next repaint rather
    // than at once, without the caller waiting; every later call of anyone sees it.
    virtual void PrependText(ControlName name, std::string_view text) = 0;
    // Takes the first line and its CR LF off a multi-line box, again without setting the whole text,
    // so a queue worked from its top stays linear; a text without CR LF becomes empty.
    virtual void RemoveFirstLine(ControlName name) = 0;

    virtual bool Checked(ControlName name) = 0;
    virtual void SetChecked(ControlName name, bool checked) = 0;
    virtual bool Disabled(ControlName name) = 0;
    virtual void SetDisabled(ControlName name, bool disabled) = 0;

    // Combo boxes. Each item may carry a data text beside its shown text (the category id).
    virtual int ComboCount(ControlName name) = 0;
    virtual int ComboIndex(ControlName name) = 0;  // -1 when nothing is selected
    virtual void SetComboIndex(ControlName name, int index) = 0;
    virtual void AddComboItem(ControlName name, std::string_view text, std::string_view data = {}) = 0;
    virtual std::string ComboItemText(ControlName name, int index) = 0;
    virtual std::string ComboItemData(ControlName name, int index) = 0;
    virtual void ClearCombo(ControlName name) = 0;

    // Pages of 选择夹1; an index past the last page selects the last page.
    virtual int CurrentPage() = 0;
    virtual void SetCurrentPage(int index) = 0;

    // List views, rows and columns 0-based. InsertRow with a row past the end (or -1) appends;
    // it returns the new row's index.
    virtual int RowCount(ControlName name) = 0;
    virtual int ColumnCount(ControlName name) = 0;
    virtual int InsertRow(ControlName name, int row) = 0;
    virtual std::string CellText(ControlName name, int row, int column) = 0;
    virtual void SetCellText(ControlName name, int row, int column, std::string_view text) = 0;
    virtual bool RowChecked(ControlName name, int row) = 0;
    virtual void SetRowChecked(ControlName name, int row, bool checked) = 0;
    // Every row at once: a long list is read in one call rather than one call per cell.
    virtual std::vector<ListRow> Rows(ControlName name) = 0;
    // Rows added after the last one in one call, so a long list fills without a call per cell; cells
    // past the list's columns are dropped. The index of the first new row.
    virtual int AppendRows(ControlName name, std::vector<ListRow> rows) {
        int first = -1;
        for (const ListRow& add : rows) {
            const int row = InsertRow(name, -1);
            if (first < 0) first = row;
            for (size_t column = 0; column < add.cells.size(); ++column)
                SetCellText(name, row, static_cast<int>(column), add.cells[column]);
            if (add.checked) SetRowChecked(name, row, true);
        }
        return first < 0 ? RowCount(name) : first;
    }
    virtual void DeleteRow(ControlName name, int row) = 0;
    virtual void DeleteAllRows(ControlName name) = 0;
    virtual int SelectedRow(ControlName name) = 0;  // -1 when none
    virtual void SetSelectedRow(ControlName name, int row) = 0;

    // Shows ConfigMenu at the mouse position and waits; a picked item raises MenuItemPicked on the
    // control named by the item's text.
    virtual void ShowConfigMenu() = 0;

    // The dialog keeps its file name between uses; true when the user confirmed.
    virtual std::string DialogFileName(ControlName dialogName) = 0;
    virtual void SetDialogFileName(ControlName dialogName, std::string_view fileName) = 0;
    virtual bool ShowFileDialog(const FileDialogRequest& request) = 0;

    // False when the clipboard could not be taken; it is then unchanged.
    virtual bool SetClipboardText(std::string_view text) = 0;

    // Task-modal, no owner, caption "信息：".
    virtual void ShowMessage(std::string_view text, MessageIcon icon) = 0;
    // A question in the same box with its own buttons (captions in program text, left to right):
    // the index of the button pressed. Enter and closing the box give `defaultChoice`.
    virtual int AskChoice(std::string_view text, const std::vector<std::string>& choices,
                          int defaultChoice) = 0;

    virtual void Connect(ControlName name, ControlEvent event, std::function<void()> handler) = 0;

    // Runs `calls`, calls of this model that need no answer (a worker's calls for one article), as one
    // call: from another thread, one trip to the window thread for all of them, which the caller need
    // not wait for. They run after every call the caller made before and before every call it makes
    // after.
    virtual void HandOver(std::function<void()> calls) = 0;
};

}  // namespace form
