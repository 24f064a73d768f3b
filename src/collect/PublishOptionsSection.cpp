#include "collect/PublishOptionsSection.h"

#include <charconv>
#include <string>

namespace collect {
namespace {

constexpr std::string_view kStatusKey = "状态";
constexpr std::string_view kSpreadKey = "间隔分钟";
constexpr std::string_view kStartKey = "开始时间";
constexpr std::string_view kFixedTagsKey = "固定标签";
constexpr std::string_view kTagsLeftKey = "标签左标记";
constexpr std::string_view kTagsRightKey = "标签右标记";
constexpr std::string_view kExcerptKey = "摘要";
constexpr std::string_view kExcerptLengthKey = "摘要字数";
constexpr std::string_view kExcerptLeftKey = "摘要左标记";
constexpr std::string_view kExcerptRightKey = "摘要右标记";
constexpr std::string_view kCoverKey = "封面";
constexpr std::string_view kUseApiKey = "用API发布";

int Number(std::string_view text, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > most) return 0;
    return value;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> PublishOptionsSection::SavedValues() const {
    const PublishOptions& o = options_;
    return {
        {std::string(kStatusKey), std::string(StatusWord(o.status))},
        {std::string(kSpreadKey), o.spread ? SpreadText(*o.spread) : std::string()},
        {std::string(kStartKey), o.spread ? o.start : std::string()},
        {std::string(kFixedTagsKey), o.fixedTags},
        {std::string(kTagsLeftKey), o.tagsLeft},
        {std::string(kTagsRightKey), o.tagsRight},
        {std::string(kExcerptKey), std::string(ExcerptWord(o.excerpt))},
        {std::string(kExcerptLengthKey), std::to_string(o.excerptLength)},
        {std::string(kExcerptLeftKey), o.excerptLeft},
        {std::string(kExcerptRightKey), o.excerptRight},
        {std::string(kCoverKey), std::string(CoverWord(o.cover))},
        {std::string(kUseApiKey), o.useApi ? "1" : "0"},
    };
}

void PublishOptionsSection::LoadValues(const rules::StoredValue& stored) {
    const auto value = [&stored](std::string_view keyUtf8) { return stored(keyUtf8).value_or(""); };
    PublishOptions& o = options_;
    o.status = ParseStatusWord(value(kStatusKey)).value_or(o.status);
    o.spread = ParseSpread(value(kSpreadKey));
    if (o.spread) o.start = ParseStartTime(value(kStartKey)).value_or("");
    o.fixedTags = value(kFixedTagsKey);
    o.tagsLeft = value(kTagsLeftKey);
    o.tagsRight = value(kTagsRightKey);
    o.excerpt = ParseExcerptWord(value(kExcerptKey)).value_or(o.excerpt);
    o.excerptLength = Number(value(kExcerptLengthKey), kLongestExcerpt);
    o.excerptLeft = value(kExcerptLeftKey);
    o.excerptRight = value(kExcerptRightKey);
    o.cover = ParseCoverWord(value(kCoverKey)).value_or(o.cover);
    o.useApi = value(kUseApiKey) == "1";
}

}  // namespace collect
