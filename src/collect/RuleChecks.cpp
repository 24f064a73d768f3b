#include "collect/RuleChecks.h"

#include <string_view>

#include "text/Cp936.h"

namespace collect {
namespace {

constexpr std::string_view kRuleLacks = "规则中没有";

std::string Lacks(std::string_view whatUtf8) {
    return text::Utf8ToCp936(std::string(kRuleLacks).append(whatUtf8));
}

}  // namespace

std::string ListRuleRefusal(const rules::Rule& rule) {
    if (rule.listAddress.empty()) return Lacks("列表页地址");
    if (rule.titlePattern.empty()) return Lacks("标题表达式");
    if (rule.addressPattern.empty()) return Lacks("网址表达式");
    return {};
}

std::string ArticleRuleRefusal(const rules::Rule& rule) {
    if (rule.titleLeft.empty()) return Lacks("标题左标记");
    if (rule.titleRight.empty()) return Lacks("标题右标记");
    if (rule.contentLeft.empty()) return Lacks("内容左标记");
    if (rule.contentRight.empty()) return Lacks("内容右标记");
    return {};
}

std::string RuleRefusal(const rules::Rule& rule) {
    std::string refusal = ListRuleRefusal(rule);
    return refusal.empty() ? ArticleRuleRefusal(rule) : refusal;
}

}  // namespace collect
