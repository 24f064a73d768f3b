// Pages opened in the browser go through the collector's own checks: a failure reads as a page
// that could not be fetched, and a rule that finds nothing in a rendered page says the browser did
// not help.
#include <gtest/gtest.h>

#include <cstdlib>

#include "collect/ArticleCollection.h"
#include "collect/FetchArticleList.h"
#include "form/MemoryControlModel.h"
#include "rendering/RenderHelper.h"
#include "support/DialogAnswers.h"
#include "support/FakeSourceSite.h"
#include "text/Cp936.h"

namespace {

constexpr std::string_view kHead = "<html><head><meta charset=\"utf-8\"></head><body>";

class RenderedPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("QUILLMERE_RENDER_HELPER", QUILLMERE_RENDER_PROGRAM, 1);
        // Each message ends in a line feed, so comparing the whole string also proves how many
        // messages were shown.
        dialogs_.Set({.message = [this](std::string_view text, form::MessageIcon) {
            messages_ += text::Cp936ToUtf8(text) + "\n";
        }});
    }

    test_support::AnsweredDialogs dialogs_;
    std::string messages_;
};

// The two failures differ in their result as well as their message: a page that loads but has no
// matches still returns true, while one that cannot be fetched returns false.
TEST_F(RenderedPagesTest, ARenderedListWithoutRowsSaysTheBrowserDidNotHelp) {
    testsupport::FakeSourceSite site;
    site.SetPage("/list.html", std::string(kHead) + "<p>没有链接</p></body></html>");
    form::MemoryControlModel model(dialogs_);
    model.SetText("编辑框9", site.Url("/list.html"));
    model.SetText("编辑框8", "<a href=\"[^\"]*\">(.*?)</a>");
    model.SetText("编辑框12", "<a href=\"(.*?)\"");
    const collect::PageRendering lists{.pages = collect::RenderedPages::Lists};
    EXPECT_TRUE(collect::FetchArticleList(model, {.rendering = lists}));
    EXPECT_EQ(messages_, "浏览器打开后列表页上仍没有找到文章\n");

    messages_.clear();
    // No page was set for this path, so the site answers 404.
    model.SetText("编辑框9", site.Url("/gone.html"));
    EXPECT_FALSE(collect::FetchArticleList(model, {.rendering = lists}));
    EXPECT_EQ(messages_, "列表页无法访问：404\n");
}

TEST_F(RenderedPagesTest, ArticleFailuresOfTheBrowserHaveTheirReasons) {
    testsupport::FakeSourceSite site;
    // The title markers match but the content markers do not, which leaves the content as the only
    // reason to refuse.
    site.SetPage("/plain.html", std::string(kHead) + "<h1>标题</h1><p>正文不在标记里</p></body></html>");
    // The div stays empty and no script fills it, so a wait for a paragraph inside it can only
    // time out.
    site.SetPage("/slow.html", std::string(kHead) + "<h1>慢</h1><div id=\"body\"></div></body></html>");
    rules::Rule rule;
    rule.titleLeft = "<h1>";
    rule.titleRight = "</h1>";
    rule.contentLeft = "<div id=\"body\">";
    rule.contentRight = "</div>";
    const collect::ContentProcessing processing;
    collect::SourceRequests requests;
    requests.articleRenderer = std::make_shared<rendering::RenderHelper>();
    // Built once, before the loop changes requests.rendering. The last case gets its wait and its
    // one-second limit only if setup refers to requests; with a copy taken here it would run on
    // the defaults.
    const collect::ArticleSetup setup{.rule = rule, .processing = processing, .requests = requests};

    struct Case {
        const char* path;
        collect::PageRendering rendering;
        const char* refusal;
    } const cases[] = {
        {"/plain.html", {}, "浏览器打开后仍没有截取到内容"},
        {"/gone.html", {}, "页面无法获取：404"},
        // Waiting for what never comes ends with the page's time limit.
        {"/slow.html", {.waitFor = "#body p", .timeLimitSeconds = 1}, "页面无法获取：页面渲染超时"},
    };
    // The refusal is the only thing compared, since each case fails for a different reason:
    // nothing cut, an HTTP status, or the browser's time limit.
    for (const Case& c : cases) {
        requests.rendering = c.rendering;
        const collect::CollectedArticle article = collect::CollectArticle(site.Url(c.path), setup);
        EXPECT_EQ(text::Cp936ToUtf8(article.refusal), c.refusal) << c.path;
    }
}

}  // namespace
