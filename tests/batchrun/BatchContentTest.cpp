// quillmere-batch --config with the configuration's content processing: the same articles, log
// lines and reasons as the window's batch, and a rule that cuts nothing stopping the run with 1.
#include <gtest/gtest.h>

#include "BatchRunFixture.h"
#include "batchrun/BatchRun.h"
#include "collect/ContentProcessingSection.h"
#include "form/MemoryControlModel.h"
#include "rules/RuleFile.h"
#include "support/ContentSourceSite.h"
#include "text/Cp936.h"

namespace batchrun_test {
namespace {

using Site = testsupport::ContentSourceSite;

// The boxes and the configuration's name are stored in code page 936, while the literals in these
// tests are UTF-8, so Chinese values pass through here before they are saved. The names of the
// controls themselves stay UTF-8.
std::string Gbk(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

class BatchContentTest : public BatchRunFixture {
protected:
    // A configuration as "保存配置" saves it: the rule boxes and the section.
    void SaveConfiguration(const std::string& name, std::string_view contentLeft,
                           collect::ContentProcessing processing) {
        form::MemoryControlModel model;
        model.SetText("编辑框9", Gbk(site.Url(site.ListPath())));
        model.SetText("编辑框8", Gbk(Site::kTitlePattern));
        model.SetText("编辑框12", Gbk(Site::kAddressPattern));
        model.SetText("编辑框1", Gbk(Site::kTitleLeft));
        model.SetText("编辑框2", Gbk(Site::kTitleRight));
        model.SetText("编辑框3", Gbk(contentLeft));
        model.SetText("编辑框4", Gbk(Site::kContentRight));
        collect::ContentProcessingSection section(processing);
        EXPECT_TRUE(rules::SaveRuleFile(model, Gbk(name), {}, rules::kSessionBoxList, {&section}));
    }

    // Turns the fixture's rule-file options into a run by configuration: the rule file and the
    // prefix are taken out, so what the run knows about the site comes from the saved boxes. The
    // name is given in UTF-8 here, although SaveConfiguration stores it in code page 936. Without
    // the history, no earlier record can make an article count as already published.
    batchrun::BatchOptions ConfigOptions(const std::string& name) {
        batchrun::BatchOptions options = Options();
        options.ruleFile.clear();
        options.addressPrefix.reset();
        options.configurationName = name;
        options.noHistory = true;
        return options;
    }

    Site site;
};

TEST_F(BatchContentTest, TheConfigurationsContentProcessingShapesEachArticle) {
    // For RemoveBetween the two fields are the opening and the closing marker; the second is not a
    // text to put in. The element flags are combined with a bitwise or, and links lose their tags
    // but keep their words, which is why "见关于。" is expected below without a link.
    SaveConfiguration("内容", Site::kContentLeft,
                      {.rules = {{.kind = collect::ContentRuleKind::RemoveBetween,
                                  .find = "<!--ad-->",
                                  .replacement = "<!--/ad-->"},
                                 {.kind = collect::ContentRuleKind::RemoveElements,
                                  .elements = collect::kScriptsAndStyles | collect::kLinksKeepingText}},
                       .nextPagePattern = Gbk(Site::kNextPagePattern),
                       .cookie = std::string(Site::kCookie),
                       .referer = site.Url("/")});
    const RunResult result = Run(ConfigOptions("内容"));
    // Two of the four articles fail, and a partial failure has its own status, even though the
    // other two are published.
    EXPECT_EQ(result.status, batchrun::kExitSomeFailed) << result.errors;
    // One line for each of the four articles, then the closing line.
    ASSERT_EQ(result.lines.size(), 5u) << result.errors;
    // The queue holds the list in reverse, as the window queues ticked rows.
    EXPECT_EQ(result.lines[0], "成功：" + site.Url(Site::kPaths[3]));
    EXPECT_EQ(result.lines[1], "失败：" + site.Url(Site::kPaths[2]) + "（页面需要运行脚本，未发布）");
    EXPECT_EQ(result.lines[2], "失败：" + site.Url(Site::kPaths[1]) + "（来源网站要求验证，未发布）");
    EXPECT_EQ(result.lines[3], "成功：" + site.Url(Site::kPaths[0]) + "（3 页）");
    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 2u);
    std::string joined;
    // The three pages of the one article are joined in page order with nothing between them, each
    // bringing its own two paragraphs.
    for (int page = 1; page <= 3; ++page)
        joined += "<p>第" + std::to_string(page) + "页正文，本文来源：别的网站。</p><p>见关于。</p>";
    // Failed articles save nothing, so these indexes differ from those of the lines: saved[0]
    // belongs to lines[0] and saved[1] to lines[3].
    EXPECT_EQ(saved[0].Field("content"), Site::MembersContent());
    EXPECT_EQ(saved[1].Field("content"), joined);
}

TEST_F(BatchContentTest, ARuleThatNoLongerFitsStopsWithOne) {
    // Six articles that all lack the content marker: the last one queued is never fetched.
    testsupport::FakeSourceSite broken;
    std::string list = "<html><body>";
    for (int i = 1; i <= 6; ++i) {
        const std::string path = "/b" + std::to_string(i) + ".html";
        // The title markers h1 are found but there is no div at all, so each article fails on its
        // content and not on its title or its download.
        broken.SetPage(path, "<html><body><h1>T</h1><p>moved</p></body></html>");
        list += "<li><a href=\"" + broken.Url(path) + "\">T" + std::to_string(i) + "</a></li>";
    }
    broken.SetPage("/list.html", list + "</body></html>");
    form::MemoryControlModel model;
    model.SetText("编辑框9", broken.Url("/list.html"));
    model.SetText("编辑框8", Gbk(Site::kTitlePattern));
    model.SetText("编辑框12", Gbk(Site::kAddressPattern));
    model.SetText("编辑框1", "<h1>");
    model.SetText("编辑框2", "</h1>");
    model.SetText("编辑框3", "<div class=#引号content#引号>");
    model.SetText("编辑框4", "</div>");
    EXPECT_TRUE(rules::SaveRuleFile(model, "broken"));

    const RunResult result = Run(ConfigOptions("broken"));
    EXPECT_EQ(result.status, batchrun::kExitSomeFailed);
    // Five failed articles at indexes 0 to 4, the reason at index 5 and a closing line make seven.
    // The sixth article gets no line of its own.
    ASSERT_EQ(result.lines.size(), 7u) << result.errors;
    EXPECT_EQ(result.lines[5], "规则可能已失效：连续 5 篇没有截取到内容");
    EXPECT_NE(result.errors.find("规则可能已失效：连续 5 篇没有截取到内容"), std::string::npos);
    // The queue runs from the end of the list, so /b6 to /b2 are the five that fail and /b1 is the
    // one the stop spares.
    for (const std::string& path : broken.RequestedPaths()) EXPECT_NE(path, "/b1.html");
}

}  // namespace
}  // namespace batchrun_test
