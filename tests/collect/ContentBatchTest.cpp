// The window's batch with a configuration's content processing: a three-page article joined and
// rewritten by the content rules, a check page and a shell refused, an article behind a cookie
// collected with it; and a rule that cuts nothing from the first five articles stops the run.
#include <gtest/gtest.h>

#include "CollectWindowFixture.h"
#include "support/ContentSourceSite.h"

namespace collecttest {
namespace {

using Site = testsupport::ContentSourceSite;
using collect::ContentRuleKind;
using collect::RuleTarget;

// Five rules of the kinds an owner sets up first.
std::vector<collect::ContentRule> FiveRules() {
    return {
        {.kind = ContentRuleKind::RemoveBetween, .find = "<!--ad-->", .replacement = "<!--/ad-->"},
        {.kind = ContentRuleKind::RemoveElements,
         .elements = collect::kScriptsAndStyles | collect::kLinksKeepingText},
        {.kind = ContentRuleKind::ReplaceText,
         .target = RuleTarget::Both,
         .find = Cp936("本文来源"),
         .replacement = Cp936("来源")},
        {.kind = ContentRuleKind::ReplacePattern,
         .target = RuleTarget::Title,
         .find = Cp936("^(三页)的"),
         .replacement = Cp936("$1之")},
        {.kind = ContentRuleKind::AddLine, .replacement = Cp936("本文转载自：【网址】")},
    };
}

// What the rules make of one page's content.
std::string RuledPage(int page) {
    return "<p>第" + std::to_string(page) + "页正文，来源：别的网站。</p><p>见关于。</p>";
}

class ContentBatchTest : public CollectWindowTest {
protected:
    void TypeSiteRule() {
        Type("编辑框9", site.Url(site.ListPath()));
        Type("编辑框8", Site::kTitlePattern);
        Type("编辑框12", Site::kAddressPattern);
        Type("编辑框1", Site::kTitleLeft);
        Type("编辑框2", Site::kTitleRight);
        Type("编辑框3", Site::kContentLeft);
        Type("编辑框4", Site::kContentRight);
    }
    Site site;
};

TEST_F(ContentBatchTest, EachArticleGetsWhatTheContentProcessingMakesOfIt) {
    LogIn();
    TypeSiteRule();
    runOptions_.processing = {.rules = FiveRules(),
                              .nextPagePattern = Cp936(Site::kNextPagePattern),
                              .cookie = std::string(Site::kCookie),
                              .referer = site.Url("/")};
    FetchList();
    ASSERT_EQ(Rows().size(), 4u);
    Tick({0, 1, 2, 3});
    PublishAndWait();

    const std::string multi = site.Url(Site::kPaths[0]);
    EXPECT_EQ(OldestFirstArticleLines(),
              (std::vector<std::string>{"成功：" + site.Url(Site::kPaths[3]),
                                        "失败：" + site.Url(Site::kPaths[2]) + "（页面需要运行脚本，未发布）",
                                        "失败：" + site.Url(Site::kPaths[1]) + "（来源网站要求验证，未发布）",
                                        "成功：" + multi + "（3 页）"}));
    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Field("title"), Site::kMembersTitle);
    EXPECT_EQ(saved[0].Field("content"),
              Site::MembersContent() + "<p>本文转载自：" + site.Url(Site::kPaths[3]) + "</p>");
    EXPECT_EQ(saved[1].Field("title"), "三页之文章");
    EXPECT_EQ(saved[1].Field("content"),
              RuledPage(1) + RuledPage(2) + RuledPage(3) + "<p>本文转载自：" + multi + "</p>");
    // The list page went out with the cookie and the Referer too.
    const auto requests = site.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().target, "/list.html");
    EXPECT_EQ(requests.front().Header("Cookie"), Site::kCookie);
}

TEST_F(ContentBatchTest, ARuleThatCutsNothingFromTheFirstFiveArticlesStopsTheRun) {
    LogIn();
    for (int i = 1; i <= 7; ++i)
        site_.SetPage(
            "/n/" + std::to_string(i) + ".html",
            "<html><body><h1 class=\"title\">T" + std::to_string(i) + "</h1><p>moved</p></body></html>");
    TypeArticleRule();
    for (int i = 7; i >= 1; --i)
        Model().PrependText("编辑框6", SiteUrl("/n/" + std::to_string(i) + ".html") + "\r\n");

    const std::vector<std::string> messages = MessagesOf([this] { PublishAndWait(); });
    EXPECT_EQ(messages, (std::vector<std::string>{"规则可能已失效：连续 5 篇没有截取到内容"}));
    const std::vector<std::string> lines = OldestFirstLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[4], "失败：" + SiteUrl("/n/5.html") + "（没有截取到内容）");
    EXPECT_EQ(lines[5], "规则可能已失效：连续 5 篇没有截取到内容");
    EXPECT_EQ(lines[6].rfind("本次完成：成功 0，失败 5", 0), 0u) << lines[6];
    // What was not tried stays queued for a mended rule.
    EXPECT_EQ(TextOf("编辑框6"), SiteUrl("/n/6.html") + "\r\n" + SiteUrl("/n/7.html") + "\r\n");
    EXPECT_TRUE(blog_.SavedArticles().empty());
}

TEST_F(ContentBatchTest, OneArticleThatIsCutOrFailsOtherwiseKeepsTheRunGoing) {
    LogIn();
    TypeArticleRule();
    for (int i = 1; i <= 6; ++i)
        site_.SetPage(
            "/n/" + std::to_string(i) + ".html",
            "<html><body><h1 class=\"title\">T" + std::to_string(i) + "</h1><p>moved</p></body></html>");
    // The third is missing: a failed fetch is no sign of a broken rule.
    const std::string queue = SiteUrl("/n/1.html") + "\r\n" + SiteUrl("/n/2.html") + "\r\n" +
                              SiteUrl("/gone.html") + "\r\n" + SiteUrl("/n/4.html") + "\r\n" +
                              SiteUrl("/n/5.html") + "\r\n" + SiteUrl("/n/6.html") + "\r\n";
    Model().SetText("编辑框6", Cp936(queue));
    const std::vector<std::string> messages = MessagesOf([this] { PublishAndWait(); });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(OldestFirstArticleLines().size(), 6u);
    EXPECT_EQ(TextOf("编辑框6"), "");
}

}  // namespace
}  // namespace collecttest
