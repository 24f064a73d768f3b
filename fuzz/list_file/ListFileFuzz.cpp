// The list file and ListViewReader: any file loads into the list, and writing the list back and
// loading that gives the rows the reader saw.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "form/MemoryControlModel.h"
#include "rules/ConfigListFile.h"
#include "rules/ListViewReader.h"
#include "rules/RuleControls.h"

namespace {

// Flattens the list into rows of cell texts that can be compared with ==. Images and row data are
// fetched only to exercise those calls; their results are dropped, so a difference there goes
// unnoticed.
std::vector<std::vector<std::string>> RowsSeen(form::ControlModel& model) {
    rules::ListViewReader reader(model);
    std::vector<std::vector<std::string>> rows;
    if (!reader.Attach(rules::kConfigList)) __builtin_trap();
    for (int row = 0; row < reader.RowCount(); ++row) {
        // Added before the columns are walked, so a row without columns still counts in the
        // comparison.
        rows.emplace_back();
        for (int column = 0; column < reader.ColumnCount(); ++column) {
            rows.back().push_back(reader.CellText(row, column));
            reader.CellImage(row, column);
        }
        reader.RowData(row);
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = fuzzsupport::WriteScratchFile("list.ebb", fuzzsupport::AsText(data, size));
    const std::string again = (fuzzsupport::ScratchFolder() / "again.ebb").string();

    form::MemoryControlModel model;
    rules::ReadListFile(model, rules::kConfigList, file);
    // The reference is what the reader shows after the first load, not the file's bytes, as the
    // input may be no proper list at all.
    const auto seen = RowsSeen(model);
    if (!rules::WriteListFile(model, rules::kConfigList, again)) __builtin_trap();

    // A fresh model, so rows left from the first load cannot hide ones the written file lacks.
    form::MemoryControlModel reloaded;
    rules::ReadListFile(reloaded, rules::kConfigList, again);
    if (RowsSeen(reloaded) != seen) __builtin_trap();
    return 0;
}
