#pragma once
// The section "内容处理" of a named configuration: the content rules, the following pages and the
// source site's requests (ContentProcessing), saved and loaded with the configuration.

#include "collect/ContentProcessing.h"
#include "rules/ConfigurationSection.h"
#include "settings/SettingFields.h"

namespace collect {

inline constexpr std::string_view kContentProcessingSection = "内容处理";

// Every part but the rules themselves, which are a list of their own ("规则数", then "规则N…").
const settings::SettingTable<ContentProcessing>& ContentProcessingTable();

class ContentProcessingSection : public rules::ConfigurationSection {
public:
    // Reads and writes `processing`, which must outlive the section.
    explicit ContentProcessingSection(ContentProcessing& processing) : processing_(processing) {}

    std::string_view SectionNameUtf8() const override { return kContentProcessingSection; }
    std::vector<std::pair<std::string, std::string>> SavedValues() const override;
    void LoadValues(const rules::StoredValue& stored) override;
    void Reset() override { processing_ = {}; }

private:
    ContentProcessing& processing_;
};

}  // namespace collect
