/*
 * Describes how each publishing option is stored: a table pairs a key with a PublishOptions field
 * and the coding that reads and writes it. Spread and start time have codings of their own, which
 * leave the checking to ParseSpread and ParseStartTime.
 */
#include "collect/PublishOptionsSection.h"

#include "settings/SettingCodings.h"

namespace collect {
namespace {

// "N" or "N-M" minutes; no spread is stored as an empty value.
struct SpreadCoding {
    // The outer optional tells whether the text could be read, the inner one is the field's own
    // value. Refused text, an empty one included, gives the outer nullopt and not "no spread".
    std::optional<std::optional<SpreadMinutes>> Read(std::string_view text) const {
        const std::optional<SpreadMinutes> spread = ParseSpread(text);
        if (!spread) return std::nullopt;
        return std::make_optional(spread);
    }
    std::string Write(const std::optional<SpreadMinutes>& spread) const {
        return spread ? SpreadText(*spread) : std::string();
    }
};

// Reading drops any seconds; writing puts the text out unchecked.
struct StartTimeCoding {
    std::optional<std::string> Read(std::string_view text) const { return ParseStartTime(text); }
    std::string Write(const std::string& start) const { return start; }
};

}  // namespace

const settings::SettingTable<PublishOptions>& PublishOptionsTable() {
    using settings::TextCoding;
    using settings::WordCoding;
    // Built on the first call and shared by every later one, so the returned reference stays
    // valid.
    static const settings::SettingTable<PublishOptions> table{
        .fields =
            {
                {"状态", &PublishOptions::status, WordCoding<PublishStatus>{kStatusWords}},
                {"间隔分钟", &PublishOptions::spread, SpreadCoding{}},
                {"开始时间", &PublishOptions::start, StartTimeCoding{}},
                {"固定标签", &PublishOptions::fixedTags, TextCoding{}},
                {"标签左标记", &PublishOptions::tagsLeft, TextCoding{}},
                {"标签右标记", &PublishOptions::tagsRight, TextCoding{}},
                {"摘要", &PublishOptions::excerpt, WordCoding<ExcerptSource>{kExcerptWords}},
                {"摘要字数", &PublishOptions::excerptLength,
                 settings::WholeNumberCoding{.least = 0, .most = kLongestExcerpt}},
                {"摘要左标记", &PublishOptions::excerptLeft, TextCoding{}},
                {"摘要右标记", &PublishOptions::excerptRight, TextCoding{}},
                {"封面", &PublishOptions::cover, WordCoding<CoverSource>{kCoverWords}},
                {"用API发布", &PublishOptions::useApi, settings::FlagCoding{}},
            },
        // A start time means something only for a spread.
        .tidy = [](PublishOptions& options) {
            // This rule spans two fields, which a coding cannot see, as it handles one value at a
            // time.
            if (!options.spread) options.start.clear();
        }};
    return table;
}

}  // namespace collect
