// The worker reads the rule's boxes once a run, through the window, and cuts the page exactly as it
// was fetched.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "CollectWindowFixture.h"
#include "SourcePages.h"

namespace collecttest {
namespace {

class RuleReadingTest : public CollectWindowTest {};

// A run reads the rule once, at its start: what the user changes while it runs holds for none of its
// articles, and for every article of the next run.
TEST_F(RuleReadingTest, ChangesDuringARunApplyFromTheNextRun) {
    LogIn();
    TypeArticleRule();
    CompleteAddresses();
    const std::string path(kArticlePaths[0]);
    for (const char* query : {"?2", "?3"}) site_.SetPage(path + query, ArticleOne());
    Type("编辑框6", SiteUrl(path) + "\r\n" + SiteUrl(path + "?2") + "\r\n");

    auto* log = qobject_cast<QPlainTextEdit*>(Window().Control("编辑框5"));
    bool changed = false;
    QObject::connect(log->document(), &QTextDocument::contentsChanged, log, [&] {
        if (changed) return;
        changed = true;
        Type("编辑框1", "<title>");
        Type("编辑框2", "</title>");
        Type("编辑框_文章标签", "新标签");
        Model().SetComboIndex("组合框_分类", 3);
        Type("编辑框_时间", "2022-01-02 03:04:05");
        Model().SetChecked("选择框2", false);
    });
    PublishAndWait();
    ASSERT_TRUE(changed);

    // The blog drops the second article: the same title at the same time as the first.
    auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Field("title"), kListTitles[0]);
    EXPECT_EQ(saved[0].Field("tag"), kTags);
    EXPECT_EQ(saved[0].Field("sort"), kChosenCategoryId);
    EXPECT_EQ(saved[0].Field("postdate"), kPublishTime);
    EXPECT_EQ(saved[0].Field("content"), testsupport::TrimmedLikeTheBlog(ArticleOneContent(site_.BaseUrl())));

    Type("编辑框6", SiteUrl(path + "?3") + "\r\n");
    PublishAndWait();
    saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].Field("title"), "春天");
    EXPECT_EQ(saved[1].Field("tag"), "新标签");
    EXPECT_EQ(saved[1].Field("sort"), "3");
    EXPECT_EQ(saved[1].Field("postdate"), "2022-01-02 03:04:05");
    EXPECT_EQ(saved[1].Field("content"), testsupport::TrimmedLikeTheBlog(ArticleOneContent()));
}

// Markers typed over two lines read back with CR LF and match a page written with CR LF; bare line
// feeds inside the cut stay as the page has them (a trip through a widget would turn them into CR LF).
TEST_F(RuleReadingTest, MultiLineMarkersSeeThePageAsFetched) {
    LogIn();
    site_.SetPage("/m.html",
                  "<html><head><meta charset=\"utf-8\"></head><body>\r\n<h2>\r\n标题 &amp; 副题\r\n</h2>\r\n"
                  "<section>\r\nline one\nline two\rline three\r\n</section>\r\n</body></html>");
    // As a user types them: Enter puts a line break into the box.
    auto type = [this](std::string_view box, const char* typed) {
        qobject_cast<QPlainTextEdit*>(Window().Control(box))->setPlainText(QString::fromUtf8(typed));
    };
    type("编辑框1", "<h2>\n");
    type("编辑框2", "\n</h2>");
    type("编辑框3", "<section>\n");
    type("编辑框4", "\n</section>");
    ASSERT_EQ(TextOf("编辑框1"), "<h2>\r\n");
    Type("编辑框6", SiteUrl("/m.html") + "\r\n");

    PublishAndWait();

    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Field("title"), "标题 & 副题");
    EXPECT_EQ(saved[0].Field("content"), "line one\nline two\rline three");
}

}  // namespace
}  // namespace collecttest
