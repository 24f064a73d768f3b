// The rule tester's findings on a loopback site: what each pattern matched, which markers were found,
// what the page was decoded from; and that the window's boxes stay as they were.
#include <gtest/gtest.h>

#include "CollectWindowFixture.h"
#include "SourcePages.h"
#include "collect/RuleTester.h"

namespace collecttest {
namespace {

class RuleTesterTest : public CollectWindowTest {};

// Works on a copy of the rule, so edits made in the window after copying must not reach the
// report, and the report must not write to the window.
TEST_F(RuleTesterTest, TheListReportCountsEachPatternsMatchesAndShowsTheFirstRows) {
    TypeListRule(kTitlePattern);
    // Matches only the links to articles 1 and 2, so the two patterns give different counts, 3
    // titles against 2 addresses, and a mix-up would show.
    Type("编辑框12", R"re(<a href="(/a/[12][^"]*)")re");
    const collect::TestedRule tested = collect::CopyRule(Model());
    Type("编辑框9", "changed after the copy");

    // The last argument limits the rows shown, not the matches counted: three titles match and two
    // rows come back.
    const collect::ListTestReport report = collect::TestListPage(tested.rule, {}, 2);
    EXPECT_EQ(report.fetch.address, SiteUrl(kListPath));
    EXPECT_EQ(report.fetch.status, collect::FetchStatus{.code = 200});
    EXPECT_TRUE(report.fetch.usable);
    EXPECT_EQ(report.fetch.encoding, "");  // "charset=gbk" in a meta tag: taken as it is
    EXPECT_TRUE(report.titlePatternCompiles);
    EXPECT_TRUE(report.addressPatternCompiles);
    EXPECT_EQ(report.titleMatches, 3);
    EXPECT_EQ(report.addressMatches, 2);
    ASSERT_EQ(report.rows.size(), 2u);
    EXPECT_EQ(Utf8(report.rows[0].title), kListTitles[0]);
    // Rows carry the address as the link writes it, not completed with the site, and are numbered
    // from 0, so the second row is number 1.
    EXPECT_EQ(report.rows[1].address, "/a/2.html");
    EXPECT_EQ(report.rows[1].number, 1);
    EXPECT_EQ(TextOf("编辑框9"), "changed after the copy");
    EXPECT_TRUE(Rows().empty());

    Type("编辑框8", "(unclosed");
    // The braces stand for three pages. The report gives that count but describes the fetch of the
    // first one, missing1.html.
    Type("编辑框9", SiteUrl("/missing{1-3}.html"));
    const collect::ListTestReport missing = collect::TestListPage(collect::CopyRule(Model()).rule, {});
    EXPECT_EQ(missing.pageCount, 3);
    EXPECT_EQ(missing.fetch.address, SiteUrl("/missing1.html"));
    EXPECT_EQ(missing.fetch.status.code, 404);
    EXPECT_FALSE(missing.fetch.usable);
    // The pattern is checked for itself, so the user learns it is broken even when the page could
    // not be fetched.
    EXPECT_FALSE(missing.titlePatternCompiles);
}

TEST_F(RuleTesterTest, TheArticleReportNamesTheMarkersFoundAndMissedAndPostsNothing) {
    TypeArticleRule();
    CompleteAddresses();
    const collect::TestedRule tested = collect::CopyRule(Model());
    // The list's relative address is first completed the way the queue would hold it, so the test
    // fetches the same address as a run.
    const collect::ArticleTestReport found =
        collect::TestArticlePage(tested, collect::QueuedAddressOf(tested.rule, kArticlePaths[0]), {});
    EXPECT_EQ(found.fetch.address, SiteUrl(kArticlePaths[0]));
    EXPECT_EQ(found.fetch.encoding, "UTF-8");
    EXPECT_EQ(Utf8(found.title), kListTitles[0]);
    EXPECT_EQ(Utf8(found.contentHtml), ArticleOneContent(site_.BaseUrl()));
    // The text form has its entities decoded, where the HTML form keeps them.
    EXPECT_NE(Utf8(found.contentText).find("第一段 & 更多"), std::string::npos) << Utf8(found.contentText);
    EXPECT_EQ(found.refusal, "");
    for (const auto& marker : found.markers) EXPECT_TRUE(marker.found) << marker.nameUtf8;
    // The completed image is what 图片本地化 would take; the address in the text is no image.
    EXPECT_EQ(found.images, std::vector<std::string>{site_.BaseUrl() + "/img/spring.png"});

    Type("编辑框2", "</h2>");  // the title's right marker is not on the page
    Type("编辑框3", "<div id=\"body\">");
    const collect::ArticleTestReport missed =
        collect::TestArticlePage(collect::CopyRule(Model()), SiteUrl(kArticlePaths[1]), {});
    // The order is title left, title right, content left, content right. The last is false
    // although its box was not touched: without the left marker there is no cut for it to end.
    std::vector<bool> markers;
    for (const auto& marker : missed.markers) markers.push_back(marker.found);
    EXPECT_EQ(markers, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(missed.title, "");
    // Title and content are both missing here; the refusal names the title.
    EXPECT_EQ(Utf8(missed.refusal), "没有截取到标题");
    EXPECT_TRUE(missed.images.empty());
    // Testing a rule must leave no trace: nothing saved on the blog and nothing written to this
    // box.
    EXPECT_TRUE(blog_.SavedArticles().empty());
    EXPECT_EQ(TextOf("编辑框11"), "");
}

}  // namespace
}  // namespace collecttest

namespace collecttest {
namespace {

// The same page is tested twice, first with default options and then with a full set, so each
// difference in the report comes from the options.
TEST_F(RuleTesterTest, TheArticleReportShowsTheTagsAndExcerptThePublishingOptionsWouldSend) {
    TypeArticleRule();
    Type("编辑框_文章标签", "框里的");
    const collect::TestedRule tested = collect::CopyRule(Model());
    const std::string address = SiteUrl(kArticlePaths[0]);

    const collect::ArticleTestReport plain = collect::TestArticlePage(tested, address, {});
    EXPECT_EQ(Utf8(plain.tags), "框里的");
    EXPECT_FALSE(plain.tagsHeldBack);
    EXPECT_EQ(plain.excerpt, "");

    const collect::PublishOptions options{.status = collect::PublishStatus::Draft,
                                          .fixedTags = Cp936("固定"),
                                          .tagsLeft = Cp936("<title>"),
                                          .tagsRight = "</title>",
                                          .excerpt = collect::ExcerptSource::FirstCharacters,
                                          .excerptLength = 7};
    const collect::ArticleTestReport report = collect::TestArticlePage(tested, address, {}, {}, {}, options);
    // The fixed tag takes the place of the box's 框里的, and the tag cut from the page's title
    // element follows it.
    EXPECT_EQ(Utf8(report.tags), "固定,春天");
    // Held back under the options that ask for a draft, but not under the default ones above.
    EXPECT_TRUE(report.tagsHeldBack);
    // Seven characters of readable text: 第一段, a space, "&", a space and 更. The ampersand counts as
    // one and is escaped afterwards.
    EXPECT_EQ(Utf8(report.excerpt), "第一段 &amp; 更");
}

}  // namespace
}  // namespace collecttest
