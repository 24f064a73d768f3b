#pragma once
// What a rule must hold before it is used. An empty title pattern matches everywhere and lists one
// blank row; an empty marker cuts the page's head as the content or the site's name as the title, and
// such an article would go out to the public blog. The window (获取文章, 一键发布选中文章) and
// quillmere-batch refuse such a rule with the same words.

#include <string>

#include "rules/Rule.h"

namespace collect {

// Why the list cannot be fetched by the rule (program text): no list page address, no title pattern,
// no address pattern. Empty when it can.
std::string ListRuleRefusal(const rules::Rule& rule);

// Why articles cannot be cut by the rule: a title or content marker, left or right, is empty.
std::string ArticleRuleRefusal(const rules::Rule& rule);

// Both, in that order: for a run that fetches the list and publishes in one go.
std::string RuleRefusal(const rules::Rule& rule);

}  // namespace collect
