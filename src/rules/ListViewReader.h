#pragma once
// Reads a list view of the main window for the list file writer: columns, rows, cell texts, cell
// images and row data. It sees only list views; attached to anything else it sees no rows.

#include <optional>
#include <string>
#include <string_view>

#include "form/ControlModel.h"

namespace rules {

class ListViewReader {
public:
    // A cell text is read into a buffer of this many bytes, terminator included.
    static constexpr size_t kCellBufferBytes = 260;

    explicit ListViewReader(form::ControlModel& model) : model_(model) {}

    // False, and nothing attached, when the control is not a list view.
    bool Attach(form::ControlName listName);

    int ColumnCount() const;
    int RowCount() const;
    // Up to the first zero byte, at most 259 bytes, never ending inside a double-byte character.
    std::string CellText(int row, int column) const;
    // The window's list views carry no images and no item data: always -1 and 0.
    int CellImage(int row, int column) const;
    int RowData(int row) const;

private:
    form::ControlModel& model_;
    std::optional<form::ControlName> listName_;  // nullopt while not attached
};

}  // namespace rules
