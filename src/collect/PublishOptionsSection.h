#pragma once
// The section "发布选项" of a named configuration: the publishing options (PublishOptions),
// saved, loaded and reset with the configuration, one key per option.

#include "collect/PublishOptions.h"
#include "rules/ConfigurationSection.h"

namespace collect {

inline constexpr std::string_view kPublishOptionsSection = "发布选项";

class PublishOptionsSection : public rules::ConfigurationSection {
public:
    // Reads and writes `options`, which must outlive the section.
    explicit PublishOptionsSection(PublishOptions& options) : options_(options) {}

    std::string_view SectionNameUtf8() const override { return kPublishOptionsSection; }
    std::vector<std::pair<std::string, std::string>> SavedValues() const override;
    // A missing key or a value that does not read gives that option's default.
    void LoadValues(const rules::StoredValue& stored) override;
    void Reset() override { options_ = {}; }

private:
    PublishOptions& options_;
};

}  // namespace collect
