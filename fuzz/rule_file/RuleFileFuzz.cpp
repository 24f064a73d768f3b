// Rule files: any file imports into the rule boxes, and a rule saved from those boxes imports back
// to the same boxes.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "form/ControlTable.h"
#include "form/MemoryControlModel.h"
#include "rules/RuleFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = fuzzsupport::WriteScratchFile("rule.ini", fuzzsupport::AsText(data, size));
    const std::string saved = (fuzzsupport::ScratchFolder() / "saved.ini").string();
    std::filesystem::remove(saved);

    form::MemoryControlModel model;
    rules::LoadRuleFile(model, file);
    // A save that fails (the scratch disk full) proves nothing about the rule text.
    if (!rules::SaveRuleFile(model, saved)) return 0;
    form::MemoryControlModel reloaded;
    rules::LoadRuleFile(reloaded, saved);
    // What one save and load changes (trimming, a line broken at a lone line feed) settles after it.
    if (!rules::SaveRuleFile(reloaded, saved)) return 0;
    form::MemoryControlModel settled;
    rules::LoadRuleFile(settled, saved);
    for (form::ControlName box : form::EditBoxNames()) {
        if (settled.Text(box) != reloaded.Text(box)) __builtin_trap();
    }
    return 0;
}
