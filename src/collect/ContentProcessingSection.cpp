#include "collect/ContentProcessingSection.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "settings/PasswordProtection.h"
#include "text/Cp936.h"

namespace collect {
namespace {

constexpr std::string_view kRuleCountKey = "规则数";
constexpr std::string_view kNextPatternKey = "下一页地址表达式";
constexpr std::string_view kNextLeftKey = "下一页左标记";
constexpr std::string_view kNextRightKey = "下一页右标记";
constexpr std::string_view kPageLimitKey = "最多页数";
constexpr std::string_view kCookieKey = "Cookie";
constexpr std::string_view kRefererKey = "Referer";
constexpr std::string_view kProxyKey = "代理";
// A rule beyond this is no configuration anyone wrote: the count of a damaged file.
constexpr int kMostRules = 200;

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

template <typename Value, std::size_t N>
std::string NameOf(const std::array<std::pair<Value, std::string_view>, N>& names, Value value) {
    for (const auto& [each, name] : names)
        if (each == value) return text::Utf8ToCp936(name);
    return {};
}

template <typename Value, std::size_t N>
std::optional<Value> ValueOf(const std::array<std::pair<Value, std::string_view>, N>& names,
                             const std::optional<std::string>& stored) {
    if (!stored) return std::nullopt;
    for (const auto& [each, name] : names)
        if (text::Utf8ToCp936(name) == *stored) return each;
    return std::nullopt;
}

std::optional<int> Number(const std::optional<std::string>& stored) {
    if (!stored) return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(stored->data(), stored->data() + stored->size(), number);
    if (error != std::errc() || end != stored->data() + stored->size()) return std::nullopt;
    return number;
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
        values.emplace_back(RuleKey(i, "种类"), NameOf(kKindNames, rule.kind));
        values.emplace_back(RuleKey(i, "范围"), NameOf(kTargetNames, rule.target));
        const auto [first, second] = TextKeys(rule.kind);
        if (!first.empty()) values.emplace_back(RuleKey(i, first), rule.find);
        if (!second.empty()) values.emplace_back(RuleKey(i, second), rule.replacement);
        if (rule.kind == ContentRuleKind::RemoveElements)
            values.emplace_back(RuleKey(i, "元素"), ElementsText(rule.elements));
        if (rule.kind == ContentRuleKind::AddLine)
            values.emplace_back(RuleKey(i, "位置"),
                                text::Utf8ToCp936(rule.place == LinePlace::Before ? "之前" : "之后"));
    }
    values.emplace_back(kNextPatternKey, p.nextPagePattern);
    values.emplace_back(kNextLeftKey, p.nextPageLeft);
    values.emplace_back(kNextRightKey, p.nextPageRight);
    values.emplace_back(kPageLimitKey, std::to_string(p.pageLimit));
    // The cookie is the user's login at the source site: never in clear text. Without a key to seal
    // it with it is not kept at all.
    values.emplace_back(kCookieKey, p.cookie.empty()
                                        ? std::string()
                                        : settings::ProtectPasswordUtf8(text::Cp936ToUtf8(p.cookie)));
    values.emplace_back(kRefererKey, p.referer);
    values.emplace_back(kProxyKey, p.proxy);
    return values;
}

void ContentProcessingSection::LoadValues(const rules::StoredValue& stored) {
    ContentProcessing& p = processing_;
    const int count = std::clamp(Number(stored(kRuleCountKey)).value_or(0), 0, kMostRules);
    for (int n = 0; n < count; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const std::optional<ContentRuleKind> kind = ValueOf(kKindNames, stored(RuleKey(i, "种类")));
        if (!kind) continue;  // written by a later version, or damaged: left out rather than guessed
        ContentRule rule{.kind = *kind};
        rule.target = ValueOf(kTargetNames, stored(RuleKey(i, "范围"))).value_or(RuleTarget::Content);
        const auto [first, second] = TextKeys(*kind);
        if (!first.empty()) rule.find = stored(RuleKey(i, first)).value_or("");
        if (!second.empty()) rule.replacement = stored(RuleKey(i, second)).value_or("");
        rule.elements = ElementsOf(stored(RuleKey(i, "元素")));
        if (stored(RuleKey(i, "位置")) == text::Utf8ToCp936("之前")) rule.place = LinePlace::Before;
        p.rules.push_back(std::move(rule));
    }
    p.nextPagePattern = stored(kNextPatternKey).value_or("");
    p.nextPageLeft = stored(kNextLeftKey).value_or("");
    p.nextPageRight = stored(kNextRightKey).value_or("");
    p.pageLimit = std::clamp(Number(stored(kPageLimitKey)).value_or(kDefaultPageLimit), 1, kLargestPageLimit);
    if (const std::optional<std::string> cookie = stored(kCookieKey)) {
        // A value that is not sealed was not written by us; one sealed for another user cannot be read.
        if (settings::IsProtectedValue(*cookie)) p.cookie = settings::UnprotectPassword(*cookie).value_or("");
    }
    p.referer = stored(kRefererKey).value_or("");
    p.proxy = stored(kProxyKey).value_or("");
}

}  // namespace collect
