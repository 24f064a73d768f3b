/*
 * Gives the list file writer a read-only view of one list view; Attach picks the control, and
 * until it succeeds the counts are 0 and texts empty.
 */
#include "rules/ListViewReader.h"

#include <algorithm>

#include "form/ControlTable.h"
#include "settings/SettingsText.h"

namespace rules {

bool ListViewReader::Attach(form::ControlName listName) {
    const form::ControlSpec* spec = form::FindControl(listName);
    if (!spec || spec->kind != form::ControlKind::ListView) {
        // A failed attach also drops the list attached before, so no stale rows are read.
        listName_.reset();
        return false;
    }
    listName_ = listName;
    return true;
}

int ListViewReader::ColumnCount() const {
    return !listName_ ? 0 : model_.ColumnCount(*listName_);
}

int ListViewReader::RowCount() const {
    return !listName_ ? 0 : model_.RowCount(*listName_);
}

std::string ListViewReader::CellText(int row, int column) const {
    if (!listName_) return {};
    std::string cell = model_.CellText(*listName_, row, column);
    // A text ends at its first zero byte, as the list's own buffer would hold it.
    cell.resize(std::min(cell.size(), cell.find('\0')));
    // Leaves room for the terminator: of 300 bytes 259 stay, or 258 if the cut would split a
    // double-byte character.
    cell.resize(settings::CutToWholeChars(cell, kCellBufferBytes - 1).size());
    return cell;
}

int ListViewReader::CellImage(int, int) const {
    return -1;
}

int ListViewReader::RowData(int) const {
    return 0;
}

}  // namespace rules
