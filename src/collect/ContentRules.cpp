#include "collect/ContentRules.h"

#include <array>

#include "collect/ArticleCutting.h"
#include "text/Cp936.h"
#include "text/HtmlElementRemoval.h"
#include "text/HtmlEscape.h"
#include "text/RegexObject.h"
#include "text/TextBetween.h"

namespace collect {
namespace {

constexpr std::string_view kTitlePlaceholder = "【标题】";
constexpr std::string_view kAddressPlaceholder = "【网址】";
constexpr std::string_view kDatePlaceholder = "【日期】";

std::string Cp936(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

bool Blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string ReplacePattern(const std::string& subject, const ContentRule& rule) {
    text::RegexObject pattern;
    if (!pattern.Create(rule.find, subject) || pattern.MatchCount() == 0) return subject;
    return pattern.ReplaceMatches(rule.replacement);
}

// Every left marker with the nearest right marker after it, both included. A left marker with no
// right one after it ends the search: what follows it stays.
std::string RemoveBetween(std::string_view subject, const ContentRule& rule) {
    const std::string left = text::ReplaceQuoteMarkers(rule.find);
    const std::string right = text::ReplaceQuoteMarkers(rule.replacement);
    std::string result;
    long from = 1;
    while (true) {
        const long at = text::FindText(subject, left, from);
        if (at < 1) break;
        const long end = text::FindText(subject, right, at + static_cast<long>(left.size()));
        if (end < 1) break;
        result.append(
            subject.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(at - from)));
        from = end + static_cast<long>(right.size());
    }
    if (static_cast<std::size_t>(from - 1) < subject.size())
        result.append(subject.substr(static_cast<std::size_t>(from - 1)));
    return result;
}

text::RemovedElements RemovedOf(unsigned kinds) {
    return {.scriptsAndStyles = (kinds & kScriptsAndStyles) != 0,
            .iframes = (kinds & kIframes) != 0,
            .forms = (kinds & kForms) != 0,
            .linkTags = (kinds & kLinksKeepingText) != 0,
            .images = (kinds & kImages) != 0};
}

std::string AddLine(const std::string& subject, const ContentRule& rule, const LineFields& fields,
                    bool html) {
    std::string line;
    if (html) {
        // Markup in a title must show as the text it is.
        const LineFields escaped{text::EscapeHtml(fields.title), text::EscapeHtml(fields.address),
                                 text::EscapeHtml(fields.date)};
        line = "<p>" + FillLineTemplate(rule.replacement, escaped) + "</p>";
    } else {
        line = FillLineTemplate(rule.replacement, fields);
    }
    return rule.place == LinePlace::Before ? line + subject : subject + line;
}

std::string ApplyRule(const ContentRule& rule, const std::string& subject, const LineFields& fields,
                      bool html) {
    switch (rule.kind) {
        case ContentRuleKind::ReplaceText:
            return ReplaceEveryOccurrence(subject, rule.find, rule.replacement);
        case ContentRuleKind::ReplacePattern:
            return ReplacePattern(subject, rule);
        case ContentRuleKind::RemoveBetween:
            return RemoveBetween(subject, rule);
        case ContentRuleKind::RemoveElements:
            return text::RemoveElements(subject, RemovedOf(rule.elements));
        case ContentRuleKind::AddLine:
            return AddLine(subject, rule, fields, html);
    }
    return subject;
}

}  // namespace

std::string FillLineTemplate(std::string_view lineTemplate, const LineFields& fields) {
    const std::array<std::pair<std::string, const std::string*>, 3> placeholders = {
        std::pair{Cp936(kTitlePlaceholder), &fields.title},
        std::pair{Cp936(kAddressPlaceholder), &fields.address},
        std::pair{Cp936(kDatePlaceholder), &fields.date}};
    std::string filled;
    long from = 1;
    while (static_cast<std::size_t>(from - 1) < lineTemplate.size()) {
        long nearest = -1;
        const std::pair<std::string, const std::string*>* which = nullptr;
        for (const auto& placeholder : placeholders) {
            const long at = text::FindText(lineTemplate, placeholder.first, from);
            if (at > 0 && (nearest < 0 || at < nearest)) {
                nearest = at;
                which = &placeholder;
            }
        }
        if (!which) break;
        filled.append(lineTemplate.substr(static_cast<std::size_t>(from - 1),
                                          static_cast<std::size_t>(nearest - from)));
        filled.append(*which->second);
        from = nearest + static_cast<long>(which->first.size());
    }
    if (static_cast<std::size_t>(from - 1) < lineTemplate.size())
        filled.append(lineTemplate.substr(static_cast<std::size_t>(from - 1)));
    return filled;
}

RuledArticle ApplyContentRules(const std::vector<ContentRule>& rules, RuledArticle article,
                               const LineFields& fields) {
    for (const ContentRule& rule : rules) {
        // A pattern that does not compile replaces nothing anyway; compiling it twice per article
        // to find that out would cost more than the rule.
        if (rule.kind != ContentRuleKind::ReplacePattern && !ContentRuleProblem(rule).empty()) continue;
        // The line's 【标题】 is the title as the rules before it left it.
        LineFields now = fields;
        now.title = article.title;
        if (rule.target != RuleTarget::Content) article.title = ApplyRule(rule, article.title, now, false);
        if (rule.target != RuleTarget::Title) article.content = ApplyRule(rule, article.content, now, true);
    }
    return article;
}

std::string ContentRuleProblem(const ContentRule& rule) {
    switch (rule.kind) {
        case ContentRuleKind::ReplaceText:
            return rule.find.empty() ? Cp936("要替换的文字是空的") : std::string();
        case ContentRuleKind::ReplacePattern: {
            if (rule.find.empty()) return Cp936("表达式是空的");
            text::RegexObject pattern;
            if (!pattern.Create(rule.find, std::string_view())) return Cp936("表达式无法编译：") + rule.find;
            return {};
        }
        case ContentRuleKind::RemoveBetween:
            return rule.find.empty() || rule.replacement.empty() ? Cp936("左标记和右标记都要填写")
                                                                 : std::string();
        case ContentRuleKind::RemoveElements:
            return rule.elements == 0 ? Cp936("没有选择要删除的元素") : std::string();
        case ContentRuleKind::AddLine:
            return Blank(rule.replacement) ? Cp936("要添加的一行是空的") : std::string();
    }
    return Cp936("未知的规则");
}

std::string ContentProcessingProblem(const ContentProcessing& processing) {
    for (std::size_t i = 0; i < processing.rules.size(); ++i) {
        if (std::string problem = ContentRuleProblem(processing.rules[i]); !problem.empty())
            return Cp936("第 ") + std::to_string(i + 1) + Cp936(" 条规则：") + problem;
    }
    if (!processing.nextPagePattern.empty()) {
        text::RegexObject pattern;
        if (!pattern.Create(processing.nextPagePattern, std::string_view()))
            return Cp936("下一页地址的表达式无法编译：") + processing.nextPagePattern;
    }
    if (processing.nextPageLeft.empty() != processing.nextPageRight.empty())
        return Cp936("下一页的左标记和右标记都要填写");
    if (processing.pageLimit < 1 || processing.pageLimit > kLargestPageLimit)
        return Cp936("页数上限要在 1 到 100 之间");
    if (!processing.proxy.empty()) {
        const std::string_view proxy = processing.proxy;
        const std::size_t scheme = proxy.find("://");
        const std::string_view name =
            scheme == std::string_view::npos ? std::string_view() : proxy.substr(0, scheme);
        if (name != "http" && name != "https" && name != "socks5" && name != "socks5h")
            return Cp936("代理要写成 http://、https://、socks5:// 或 socks5h:// 加主机和端口");
        if (proxy.size() <= scheme + 3) return Cp936("代理没有主机");
    }
    return {};
}

}  // namespace collect
