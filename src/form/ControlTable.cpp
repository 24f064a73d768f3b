/*
 * Answers run-time questions about the constexpr control table; the spans and pointers handed out
 * refer to static data and stay valid for the whole run.
 */
#include "form/ControlTable.h"

#include <algorithm>

#include "form/ControlName.h"
#include "form/ControlTableData.h"

namespace form {

using table::kControls;
using table::kPages;

std::span<const ControlSpec> AllControls() {
    return kControls;
}

const ControlSpec* FindControl(std::string_view name) {
    auto it = std::find_if(std::begin(kControls), std::end(kControls),
                           [name](const ControlSpec& spec) { return spec.name == name; });
    return it == std::end(kControls) ? nullptr : &*it;
}

std::vector<ControlName> EditBoxNames() {
    std::vector<ControlName> names;
    for (const ControlSpec& spec : kControls) {
        // Selects by kind, not by name, and keeps table order. Dereferencing is sound because Find
        // accepts every name taken from kControls.
        if (spec.kind == ControlKind::EditBox) names.push_back(*ControlName::Find(spec.name));
    }
    return names;
}

std::span<const PageSpec> Pages() {
    return kPages;
}

}  // namespace form
