// The content rules of a configuration on a cut article: each kind, for the title, the content or
// both, in their order; and the rules that cannot be used, refused with their reason.
#include <gtest/gtest.h>

#include "CollectWindowFixture.h"
#include "collect/ContentRules.h"

namespace collecttest {
namespace {

using collect::ContentRule;
using collect::ContentRuleKind;
using collect::RuleTarget;

ContentRule Rule(ContentRuleKind kind, RuleTarget target, std::string_view find,
                 std::string_view replacement = {}, unsigned elements = 0,
                 collect::LinePlace place = collect::LinePlace::After) {
    return {.kind = kind,
            .target = target,
            .find = Cp936(find),
            .replacement = Cp936(replacement),
            .elements = elements,
            .place = place};
}

struct RulesCase {
    const char* name;
    std::vector<ContentRule> rules;
    std::string_view title, content;                  // UTF-8, before
    std::string_view expectedTitle, expectedContent;  // UTF-8, after
};

const collect::LineFields kFields{
    .title = {}, .address = "http://src.example/a?x=1&y=2", .date = "2026-12-31 08:00:00"};

const RulesCase kCases[] = {
    {"ReplaceTextEveryOccurrenceCaseMatters",
     {Rule(ContentRuleKind::ReplaceText, RuleTarget::Content, "本站", "本博客")},
     "本站标题",
     "<p>本站原创，转载本站请注明。BEN本站</p>",
     "本站标题",
     "<p>本博客原创，转载本博客请注明。BEN本博客</p>"},
    {"ReplaceTextInTheTitleOnly",
     {Rule(ContentRuleKind::ReplaceText, RuleTarget::Title, " - 某某网", "")},
     "春天来了 - 某某网",
     "<p>春天来了 - 某某网</p>",
     "春天来了",
     "<p>春天来了 - 某某网</p>"},
    {"ReplacePatternWithGroups",
     {Rule(ContentRuleKind::ReplacePattern, RuleTarget::Both, R"re((\d{4})年(\d+)月)re", "$2/$1")},
     "2026年12月总结",
     "<p>写于2025年3月，改于2026年1月。$</p>",
     "12/2026总结",
     "<p>写于3/2025，改于1/2026。$</p>"},
    {"ReplacePatternIgnoresCaseAsListPatternsDo",
     {Rule(ContentRuleKind::ReplacePattern, RuleTarget::Content, "<p class=\"ad\">[\\s\\S]*?</p>", "")},
     "t",
     "<P CLASS=\"AD\">买\r\n它</P><p>正文</p><p class=\"ad\">再买</p>",
     "t",
     "<p>正文</p>"},
    {"ReplacePatternThatMatchesNothingLeavesTheText",
     {Rule(ContentRuleKind::ReplacePattern, RuleTarget::Content, "nothing(here)", "$1")},
     "t",
     "<p>正文</p>",
     "t",
     "<p>正文</p>"},
    {"RemoveBetweenEveryOccurrenceMarkersIncluded",
     {Rule(ContentRuleKind::RemoveBetween, RuleTarget::Content, "<!--ad-->", "<!--/ad-->")},
     "t",
     "一<!--ad-->广告<!--/ad-->二\r\n<!--ad-->又一个<!--/ad-->三<!--ad-->没有结尾",
     "t",
     "一二\r\n三<!--ad-->没有结尾"},
    {"RemoveBetweenTakesTheQuoteMarker",
     {Rule(ContentRuleKind::RemoveBetween, RuleTarget::Content, "<div class=#引号share#引号>", "</div>")},
     "t",
     "<p>文</p><div class=\"share\">分享到</div><p>尾</p>",
     "t",
     "<p>文</p><p>尾</p>"},
    {"RemoveElementsOfSeveralKinds",
     {Rule(ContentRuleKind::RemoveElements, RuleTarget::Content, "", "",
           collect::kScriptsAndStyles | collect::kLinksKeepingText | collect::kImages)},
     "t",
     "<p>看<a href=\"http://src.example/\">来源</a><img "
     "src=x.png></p><script>ad()</script>\r\n<p>&amp;尾</p>",
     "t",
     "<p>看来源</p>\r\n<p>&amp;尾</p>"},
    {"RemoveIframesAndForms",
     {Rule(ContentRuleKind::RemoveElements, RuleTarget::Content, "", "",
           collect::kIframes | collect::kForms)},
     "t",
     "<p>一</p><iframe src=v></iframe><form><input name=q></form><p>二</p>",
     "t",
     "<p>一</p><p>二</p>"},
    {"LineAfterTheContentFromTheTemplate",
     {Rule(ContentRuleKind::AddLine, RuleTarget::Content, "", "本文转载自：【网址】（【日期】）")},
     "<标题>",
     "<p>正文</p>",
     "<标题>",
     "<p>正文</p><p>本文转载自：http://src.example/a?x=1&amp;y=2（2026-12-31 08:00:00）</p>"},
    {"LineBeforeTheContentNamesTheTitleEscaped",
     {Rule(ContentRuleKind::AddLine, RuleTarget::Content, "", "<b>【标题】</b>", 0,
           collect::LinePlace::Before)},
     "A<B>",
     "<p>正文</p>",
     "A<B>",
     "<p><b>A&lt;B&gt;</b></p><p>正文</p>"},
    {"ALineInTheTitleIsPlainText",
     {Rule(ContentRuleKind::AddLine, RuleTarget::Title, "", "[转载] ", 0, collect::LinePlace::Before)},
     "标题",
     "<p>正文</p>",
     "[转载] 标题",
     "<p>正文</p>"},
    {"ValuesBringingPlaceholdersAreNotFilledAgain",
     {Rule(ContentRuleKind::AddLine, RuleTarget::Content, "", "【标题】|【网址】")},
     "讲【网址】的文章",
     "",
     "讲【网址】的文章",
     "<p>讲【网址】的文章|http://src.example/a?x=1&amp;y=2</p>"},
    // Each rule sees what the rules before it left: the same two rules in the other order give
    // another article.
    {"RulesApplyInOrder",
     {Rule(ContentRuleKind::ReplaceText, RuleTarget::Both, "甲", "乙"),
      Rule(ContentRuleKind::ReplaceText, RuleTarget::Both, "乙", "丙")},
     "甲乙",
     "<p>甲乙</p>",
     "丙丙",
     "<p>丙丙</p>"},
    {"RulesApplyInOrderReversed",
     {Rule(ContentRuleKind::ReplaceText, RuleTarget::Both, "乙", "丙"),
      Rule(ContentRuleKind::ReplaceText, RuleTarget::Both, "甲", "乙")},
     "甲乙",
     "<p>甲乙</p>",
     "乙丙",
     "<p>乙丙</p>"},
    {"ALaterLineNamesTheTitleAsEarlierRulesLeftIt",
     {Rule(ContentRuleKind::ReplaceText, RuleTarget::Title, "旧", "新"),
      Rule(ContentRuleKind::AddLine, RuleTarget::Content, "", "【标题】")},
     "旧题",
     "",
     "新题",
     "<p>新题</p>"},
    {"ARuleThatCannotBeUsedChangesNothing",
     {Rule(ContentRuleKind::ReplacePattern, RuleTarget::Both, "(unclosed", "x"),
      Rule(ContentRuleKind::RemoveBetween, RuleTarget::Both, "<!--", "")},
     "(unclosed",
     "<!--a-->",
     "(unclosed",
     "<!--a-->"},
};

class ContentRulesTest : public ::testing::TestWithParam<RulesCase> {};

TEST_P(ContentRulesTest, GiveTheArticleExpected) {
    const RulesCase& c = GetParam();
    collect::LineFields fields = kFields;
    fields.address = Cp936(fields.address);
    const collect::RuledArticle ruled =
        collect::ApplyContentRules(c.rules, {.title = Cp936(c.title), .content = Cp936(c.content)}, fields);
    EXPECT_EQ(Utf8(ruled.title), c.expectedTitle);
    EXPECT_EQ(Utf8(ruled.content), c.expectedContent);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContentRulesTest, ::testing::ValuesIn(kCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(ContentRuleProblems, UnusableRulesAndSettingsAreRefusedWithTheirReason) {
    struct Problem {
        collect::ContentProcessing processing;
        std::string_view expected;  // UTF-8; empty: usable
    };
    const ContentRule good = Rule(ContentRuleKind::ReplaceText, RuleTarget::Both, "a", "b");
    const Problem problems[] = {
        {{.rules = {good, Rule(ContentRuleKind::ReplacePattern, RuleTarget::Content, "a(b", "")}},
         "第 2 条规则：表达式无法编译：a(b"},
        // Syntax the pattern dialect does not know is refused, not passed on to the engine.
        {{.rules = {Rule(ContentRuleKind::ReplacePattern, RuleTarget::Content, "(?<=a)b", "")}},
         "第 1 条规则：表达式无法编译：(?<=a)b"},
        {{.rules = {Rule(ContentRuleKind::ReplacePattern, RuleTarget::Content, "", "x")}},
         "第 1 条规则：表达式是空的"},
        {{.rules = {Rule(ContentRuleKind::ReplaceText, RuleTarget::Content, "", "x")}},
         "第 1 条规则：要替换的文字是空的"},
        {{.rules = {Rule(ContentRuleKind::RemoveBetween, RuleTarget::Content, "<!--", "")}},
         "第 1 条规则：左标记和右标记都要填写"},
        {{.rules = {Rule(ContentRuleKind::RemoveElements, RuleTarget::Content, "", "", 0)}},
         "第 1 条规则：没有选择要删除的元素"},
        {{.rules = {Rule(ContentRuleKind::AddLine, RuleTarget::Content, "", "  ")}},
         "第 1 条规则：要添加的一行是空的"},
        {{.nextPagePattern = Cp936("<a href=\"([^\"]+)\">下一页</a")}, ""},
        {{.nextPagePattern = "[unclosed"}, "下一页地址的表达式无法编译：[unclosed"},
        {{.nextPageLeft = "<a href=\""}, "下一页的左标记和右标记都要填写"},
        {{.pageLimit = 0}, "页数上限要在 1 到 100 之间"},
        {{.proxy = "socks5h://127.0.0.1:1080"}, ""},
        {{.proxy = "https://proxy.example:8443"}, ""},
        {{.proxy = "127.0.0.1:8080"}, "代理要写成 http://、https://、socks5:// 或 socks5h:// 加主机和端口"},
        {{.proxy = "ftp://proxy:21"}, "代理要写成 http://、https://、socks5:// 或 socks5h:// 加主机和端口"},
        {{.proxy = "socks5://"}, "代理没有主机"},
    };
    for (const Problem& problem : problems)
        EXPECT_EQ(Utf8(collect::ContentProcessingProblem(problem.processing)), problem.expected)
            << problem.expected;
}

}  // namespace
}  // namespace collecttest
