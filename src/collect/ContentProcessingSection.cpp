#include "collect/ContentProcessingSection.h"

#include <array>

#include "settings/SettingCodings.h"
#include "text/Cp936.h"

namespace collect {
namespace {

constexpr std::string_view kRuleCountKey = "规则数";
// Each rule's parts, after "规则N".
constexpr std::string_view kKindKey = "种类";
constexpr std::string_view kTargetKey = "范围";
constexpr std::string_view kElementsKey = "元素";
constexpr std::string_view kPlaceKey = "位置";
// A rule beyond this is no configuration anyone wrote: the count of a damaged file.
constexpr settings::WholeNumberCoding kRuleCount{
    .least = 0, .most = 200, .outside = settings::WholeNumberCoding::Outside::Clamped};

constexpr std::array<std::pair<ContentRuleKind, std::string_view>, 5> kKindNames = {{
    {ContentRuleKind::ReplaceText, "替换文字"},
    {ContentRuleKind::ReplacePattern, "替换表达式"},
    {ContentRuleKind::RemoveBetween, "删除两标记之间"},
    {ContentRuleKind::RemoveElements, "删除元素"},
    {ContentRuleKind::AddLine, "添加一行"},
}};
constexpr std::array<std::pair<RuleTarget, std::string_view>, 3> kTargetNames = {{
    {RuleTarget::Title, "标题"},
    {RuleTarget::Content, "内容"},
    {RuleTarget::Both, "标题和内容"},
}};
constexpr std::array<std::pair<unsigned, std::string_view>, 5> kElementNames = {{
    {kScriptsAndStyles, "脚本和样式"},
    {kIframes, "内嵌框架"},
    {kForms, "表单"},
    {kLinksKeepingText, "链接"},
    {kImages, "图片"},
}};

std::string RuleKey(std::size_t index, std::string_view field) {
    return "规则" + std::to_string(index + 1) + std::string(field);
}

constexpr settings::WordCoding<ContentRuleKind> kKinds{kKindNames};
constexpr settings::WordCoding<RuleTarget> kTargets{kTargetNames};
constexpr std::pair<LinePlace, std::string_view> kPlaceNames[] = {{LinePlace::Before, "之前"},
                                                                  {LinePlace::After, "之后"}};
constexpr settings::WordCoding<LinePlace> kPlaces{kPlaceNames};

// What a coding reads from a stored text, nothing when none is stored.
template <typename Coding>
auto ReadStored(const Coding& coding, const std::optional<std::string>& stored) -> decltype(coding.Read("")) {
    if (!stored) return std::nullopt;
    return coding.Read(*stored);
}

std::string ElementsText(unsigned elements) {
    std::string listed;
    for (const auto& [bit, name] : kElementNames) {
        if ((elements & bit) == 0) continue;
        if (!listed.empty()) listed += "|";
        listed += text::Utf8ToCp936(name);
    }
    return listed;
}

unsigned ElementsOf(const std::optional<std::string>& stored) {
    if (!stored) return 0;
    unsigned elements = 0;
    for (const auto& [bit, name] : kElementNames)
        if (stored->find(text::Utf8ToCp936(name)) != std::string::npos) elements |= bit;
    return elements;
}

// What the two texts of a rule are called in the file, by its kind.
std::pair<std::string_view, std::string_view> TextKeys(ContentRuleKind kind) {
    switch (kind) {
        case ContentRuleKind::RemoveBetween:
            return {"左标记", "右标记"};
        case ContentRuleKind::AddLine:
            return {"", "模板"};
        case ContentRuleKind::RemoveElements:
            return {"", ""};
        default:
            return {"查找", "替换为"};
    }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ContentProcessingSection::SavedValues() const {
    const ContentProcessing& p = processing_;
    std::vector<std::pair<std::string, std::string>> values;
    values.emplace_back(kRuleCountKey, std::to_string(p.rules.size()));
    for (std::size_t i = 0; i < p.rules.size(); ++i) {
        const ContentRule& rule = p.rules[i];
        values.emplace_back(RuleKey(i, kKindKey), kKinds.Write(rule.kind));
        values.emplace_back(RuleKey(i, kTargetKey), kTargets.Write(rule.target));
        const auto [first, second] = TextKeys(rule.kind);
        if (!first.empty()) values.emplace_back(RuleKey(i, first), rule.find);
        if (!second.empty()) values.emplace_back(RuleKey(i, second), rule.replacement);
        if (rule.kind == ContentRuleKind::RemoveElements)
            values.emplace_back(RuleKey(i, kElementsKey), ElementsText(rule.elements));
        if (rule.kind == ContentRuleKind::AddLine)
            values.emplace_back(RuleKey(i, kPlaceKey), kPlaces.Write(rule.place));
    }
    for (auto& saved : settings::SaveFields(ContentProcessingTable(), p)) values.push_back(std::move(saved));
    return values;
}

void ContentProcessingSection::LoadValues(const rules::StoredValue& stored) {
    ContentProcessing& p = processing_;
    const int count = ReadStored(kRuleCount, stored(kRuleCountKey)).value_or(0);
    for (int n = 0; n < count; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const std::optional<ContentRuleKind> kind = ReadStored(kKinds, stored(RuleKey(i, kKindKey)));
        if (!kind) continue;  // written by a later version, or damaged: left out rather than guessed
        ContentRule rule{.kind = *kind};
        rule.target = ReadStored(kTargets, stored(RuleKey(i, kTargetKey))).value_or(RuleTarget::Content);
        const auto [first, second] = TextKeys(*kind);
        if (!first.empty()) rule.find = stored(RuleKey(i, first)).value_or("");
        if (!second.empty()) rule.replacement = stored(RuleKey(i, second)).value_or("");
        rule.elements = ElementsOf(stored(RuleKey(i, kElementsKey)));
        rule.place = ReadStored(kPlaces, stored(RuleKey(i, kPlaceKey))).value_or(rule.place);
        p.rules.push_back(std::move(rule));
    }
    settings::LoadFields(ContentProcessingTable(), stored, p);
}

const settings::SettingTable<ContentProcessing>& ContentProcessingTable() {
    using settings::TextCoding;
    static const settings::SettingTable<ContentProcessing> table{
        .fields = {
            {"下一页地址表达式", &ContentProcessing::nextPagePattern, TextCoding{}},
            {"下一页左标记", &ContentProcessing::nextPageLeft, TextCoding{}},
            {"下一页右标记", &ContentProcessing::nextPageRight, TextCoding{}},
            {"最多页数", &ContentProcessing::pageLimit,
             settings::WholeNumberCoding{.least = 1,
                                         .most = kLargestPageLimit,
                                         .outside = settings::WholeNumberCoding::Outside::Clamped}},
            // The user's login at the source site: never in clear text.
            {"Cookie", &ContentProcessing::cookie, settings::SealedTextCoding{}},
            {"Referer", &ContentProcessing::referer, TextCoding{}},
            {"代理", &ContentProcessing::proxy, TextCoding{}},
        }};
    return table;
}

}  // namespace collect
