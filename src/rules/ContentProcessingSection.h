#pragma once
// The section "内容处理" of a named configuration: the content rules, the following pages and the
// source site's requests (collect::ContentProcessing), saved and loaded with the configuration.

#include "collect/ContentProcessing.h"
#include "rules/ConfigurationSection.h"

namespace rules {

inline constexpr std::string_view kContentProcessingSection = "内容处理";

class ContentProcessingSection : public ConfigurationSection {
public:
    // Reads and writes `processing`, which must outlive the section.
    explicit ContentProcessingSection(collect::ContentProcessing& processing) : processing_(processing) {}

    std::string_view SectionNameUtf8() const override { return kContentProcessingSection; }
    std::vector<std::pair<std::string, std::string>> SavedValues() const override;
    void LoadValues(const StoredValue& stored) override;
    void Reset() override { processing_ = {}; }

private:
    collect::ContentProcessing& processing_;
};

}  // namespace rules
