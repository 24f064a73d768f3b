#pragma once
// The content rules of a configuration applied to a collected article, in their order, each to the
// title, the content or both. Texts are program text (cp936); the content is HTML.

#include <string>
#include <string_view>
#include <vector>

#include "collect/ContentProcessing.h"

namespace collect {

// What a line's template fills in: 【标题】, 【网址】 and 【日期】 (the post date sent to the blog).
struct LineFields {
    std::string title{};
    std::string address{};
    std::string date{};
};

struct RuledArticle {
    std::string title{};
    std::string content{};
};

// Applies every rule in order. A removal leaves every byte it does not remove as it was. A rule that
// cannot be used (see ContentRuleProblem) changes nothing.
RuledArticle ApplyContentRules(const std::vector<ContentRule>& rules, RuledArticle article,
                               const LineFields& fields);

// Why the rule cannot be used, in program text ("表达式无法编译：…"); empty when it can.
std::string ContentRuleProblem(const ContentRule& rule);

// The first problem of the configuration's content processing, its place named ("第 2 条规则：…");
// empty when every part can be used. Saving is refused with it.
std::string ContentProcessingProblem(const ContentProcessing& processing);

// Each placeholder of the template replaced once by its value: a placeholder that a value brings in
// (a title quoting "【网址】") stays as written.
std::string FillLineTemplate(std::string_view lineTemplate, const LineFields& fields);

}  // namespace collect
