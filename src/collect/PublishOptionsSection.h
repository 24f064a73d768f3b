#pragma once
// The section "发布选项" of a named configuration: the publishing options (PublishOptions),
// saved, loaded and reset with the configuration, one key per option.

#include "collect/PublishOptions.h"
#include "rules/FieldSection.h"

namespace collect {

inline constexpr std::string_view kPublishOptionsSection = "发布选项";

// Each option's key and stored form; the start time is kept only with a spread.
const settings::SettingTable<PublishOptions>& PublishOptionsTable();

class PublishOptionsSection : public rules::FieldSection<PublishOptions> {
public:
    // Reads and writes `options`, which must outlive the section.
    explicit PublishOptionsSection(PublishOptions& options)
        : FieldSection(kPublishOptionsSection, PublishOptionsTable(), options) {}
};

}  // namespace collect
