#pragma once
// The name of a control of the form, as the control model takes it. A name written in the code is
// looked up in the control table when the code compiles, so a misspelt name does not build:
//   model.SetText("编辑框9", text);       // checked by the compiler
//   model.SetText(kPasswordBox, text);    // an inline constexpr std::string_view as well
// A name known only at run time (a menu item's text) goes through ControlName::Find.

#include <algorithm>
#include <compare>
#include <optional>
#include <string_view>

#include "form/ControlTableData.h"

namespace form {

// The controls of the table, the tab control and the items of the configuration menu, which
// raise their events under their own names.
constexpr bool IsControlName(std::string_view name) {
    return name == kTabControlName || name == kMenuLoadConfig || name == kMenuDeleteConfig ||
           std::any_of(std::begin(table::kControls), std::end(table::kControls),
                       [name](const ControlSpec& spec) { return spec.name == name; });
}

class ControlName {
public:
    // Does not compile for a name the table does not have: the throw cannot be evaluated then.
    consteval ControlName(std::string_view name) : name_(name) {  // NOLINT: names convert implicitly
        if (!IsControlName(name)) throw "not a control of the form";
    }
    consteval ControlName(const char* name) : ControlName(std::string_view(name)) {}  // NOLINT

    // nullopt for a name the form does not have.
    static constexpr std::optional<ControlName> Find(std::string_view name) {
        if (!IsControlName(name)) return std::nullopt;
        return ControlName(Known{}, name);
    }

    constexpr std::string_view View() const { return name_; }
    constexpr operator std::string_view() const { return name_; }  // NOLINT: reads as a name
    constexpr const char* data() const { return name_.data(); }
    constexpr std::size_t size() const { return name_.size(); }

    template <typename Stream>
    friend Stream& operator<<(Stream& stream, ControlName name) {
        stream << name.name_;
        return stream;
    }

    friend constexpr bool operator==(ControlName a, ControlName b) { return a.name_ == b.name_; }
    friend constexpr bool operator==(ControlName a, std::string_view b) { return a.name_ == b; }
    // Ordered as texts, so that maps keyed by name text find a ControlName.
    friend constexpr auto operator<=>(ControlName a, std::string_view b) { return a.name_ <=> b; }

private:
    struct Known {};
    constexpr ControlName(Known, std::string_view name) : name_(name) {}

    std::string_view name_;
};

}  // namespace form
