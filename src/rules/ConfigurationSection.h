#pragma once
// A part of a named configuration that no box shows (the content processing, the publishing
// options): kept in a section of its own in the configuration's file, beside the boxes. "保存配置"
// writes every section with the boxes in one replacement, "读取此配置" resets each and reads it back,
// "清空所有规则" resets them. Rule files hold the boxes only: import and export leave sections alone.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rules {

// A stored value by its key (UTF-8), decoded to the program text it was saved as; nullopt when the
// file holds none (or an empty one).
using StoredValue = std::function<std::optional<std::string>(std::string_view keyUtf8)>;

class ConfigurationSection {
public:
    virtual ~ConfigurationSection() = default;
    virtual std::string_view SectionNameUtf8() const = 0;
    // Every key (UTF-8) with its value (program text, any bytes: line breaks and quotes are coded
    // for the file where it is written). Keys no longer written keep their old values in the file,
    // so a value must not be needed to tell what the others mean.
    virtual std::vector<std::pair<std::string, std::string>> SavedValues() const = 0;
    // Called after Reset.
    virtual void LoadValues(const StoredValue& stored) = 0;
    virtual void Reset() = 0;
};

using ConfigurationSections = std::vector<ConfigurationSection*>;

}  // namespace rules
