#pragma once
// The list file: a list view's content as byte records, no header. Each row gives a row record,
// followed by a column record for each further column. A record is: kind (0 row, 1 column),
// image index, state image index (-1), indent (0), item data (0 for a column), each a 32-bit
// little-endian integer, then the text and a zero byte, then a second, empty text and its zero byte.

#include <string>
#include <string_view>

#include "form/ControlModel.h"
#include "settings/FileSystem.h"

namespace rules {

// The configuration list's file, in the process's current directory.
inline constexpr std::string_view kListFileName = "baocun.ebb";

// Writes the list's records as the whole content of the file (program text name), replacing it
// atomically through `files`. A control that is not a list view gives an empty file. False when nothing
// was written; the old file is then left as it was.
[[nodiscard]] bool WriteListFile(form::ControlModel& model, form::ControlName listName,
                                 std::string_view fileName,
                                 const settings::FileSystem& files = settings::SystemFiles());

// Why the file cannot be used as a list file, in UTF-8, or empty when it can (or is missing or
// empty): it cannot be read, or its bytes do not end with a whole record of a known kind.
std::string ListFileDamage(std::string_view fileName);

// Replaces every row of the list by the rows the file describes. A missing or empty file empties the
// list; a file that ends inside a record loads the records before it.
void ReadListFile(form::ControlModel& model, form::ControlName listName, std::string_view fileName);

}  // namespace rules
