#pragma once
// A configuration section that is one settings value, saved and loaded through its field table
// (settings/SettingFields.h): every key of the table written on each save, read back over the
// value's defaults on each load.

#include "rules/ConfigurationSection.h"
#include "settings/SettingFields.h"

namespace rules {

template <typename Value>
class FieldSection : public ConfigurationSection {
public:
    // Reads and writes `value`; both it and the table must outlive the section.
    FieldSection(std::string_view sectionUtf8, const settings::SettingTable<Value>& table, Value& value)
        : section_(sectionUtf8), table_(table), value_(value) {}

    std::string_view SectionNameUtf8() const override { return section_; }
    std::vector<std::pair<std::string, std::string>> SavedValues() const override {
        return settings::SaveFields(table_, value_);
    }
    // A missing key or a value that does not read gives that field's default.
    void LoadValues(const StoredValue& stored) override { value_ = settings::LoadFields(table_, stored); }
    void Reset() override { value_ = {}; }

private:
    std::string_view section_;
    const settings::SettingTable<Value>& table_;
    Value& value_;
};

}  // namespace rules
