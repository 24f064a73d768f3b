// The blog's admin article lists searched for a title: rows read from the markup the real blogs
// write, the keyword chosen so that SQL LIKE finds the title, every page of both lists read.
#include <gtest/gtest.h>

#include "BlogTestSupport.h"
#include "blog/ArticleSearch.h"
#include "blog/PostArticle.h"

namespace blogtest {
namespace {

// One row of each generation's list as the real blogs wrote it (6.0.0 admin_log.php, pro 2.6.27
// article.php), the title "Test  Title &<x>".
constexpr std::string_view kClassicRow =
    "<tr>\n"
    "      <td width=\"21\"><input type=\"checkbox\" name=\"blog[]\" value=\"2\" class=\"ids\" /></td>\n"
    "      <td width=\"490\"><a href=\"write_log.php?action=edit&gid=2\">Test  Title &amp;&lt;x&gt;</a>\n"
    "                              <span style=\"display:none; margin-left:8px;\">\n"
    "              </span>\n"
    "      </td>\n"
    "            <td class=\"tdcenter\">\n"
    "      <a href=\"http://127.0.0.1:23480/?post=2\" target=\"_blank\" title=\"在新窗口查看\">\n"
    "      <img src=\"./views/images/vlog.gif\" align=\"absbottom\" border=\"0\" /></a>\n"
    "      </td>\n"
    "            <td><a href=\"./admin_log.php?uid=1\">admin</a></td>\n"
    "      <td><a href=\"./admin_log.php?sid=-1\">未分类</a></td>\n"
    "      <td class=\"small\">2026-03-04 05:06</td>\n"
    "      <td class=\"tdcenter\"><a href=\"comment.php?gid=2\">0</a></td>\n"
    "      </tr>\n";
constexpr std::string_view kProRow =
    "<tr>\n"
    "    <td style=\"width: 20px;\"><input type=\"checkbox\" name=\"blog[]\" value=\"3\" class=\"ids\" "
    "/></td>\n"
    "    <td>\n"
    "        <a href=\"article.php?action=edit&gid=3\">Test  Title &amp;&lt;x&gt;</a>\n"
    "        <a href=\"http://127.0.0.1:23490/?post=3\" target=\"_blank\" class=\"text-muted ml-2\"><i "
    "class=\"icofont-external-link\"></i></a>\n"
    "        <br>\n"
    "        <span class=\"small\"> ID:3</span>\n"
    "    </td>\n"
    "    <td><a href=\"comment.php?gid=3\" class=\"badge badge-primary mx-1 px-2\">0</a></td>\n"
    "    <td class=\"small\"><a href=\"article.php?uid=1\">blogger</a></td>\n"
    "    <td><a href=\"article.php?sid=-1\" class=\"badge badge-light-gray\">未分类</a></td>\n"
    "    <td class=\"small\">2026-03-04 05:07</td>\n"
    "    <td><a class=\"badge badge-primary\" href=\"#\" data-gid=\"3\">标签</a></td>\n"
    "</tr>\n";

TEST(ArticleSearchText, RowsOfBothGenerationsGiveIdTitleAndDate) {
    const std::string page = "<table><tbody>" + Cp936(kClassicRow) + Cp936(kProRow) + "</tbody></table>";
    const std::vector<blog::ListedArticle> rows = blog::ListedArticles(page, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, "2");
    EXPECT_EQ(rows[0].title, "Test Title &<x>");
    EXPECT_EQ(rows[0].date, "2026-03-04 05:06");
    EXPECT_TRUE(rows[0].draft);
    EXPECT_EQ(rows[1].id, "3");
    EXPECT_EQ(rows[1].date, "2026-03-04 05:07");
    // A page without rows ("还没有文章"), or a link that is no row, gives none.
    EXPECT_TRUE(
        blog::ListedArticles(Cp936("<tr><td class=\"tdcenter\" colspan=\"8\">还没有文章</td></tr>"), false)
            .empty());
    EXPECT_TRUE(blog::ListedArticles("<a href=\"article.php?action=edit&gid=x\">t</a>", false).empty());
}

TEST(ArticleSearchText, TheKeywordIsTheTitlesLongestPlainPiece) {
    const std::pair<const char*, const char*> cases[] = {
        {"春天的花", "春天的花"},
        {"  Hello World  ", "Hello World"},
        {"50% off_now: 大促销", "now: 大促销"},
        {"a\\b 'quoted title' x", "quoted title"},
        {"Tom & Jerry's <Show>", "Jerry"},
        {"%%%", ""},
    };
    for (const auto& [title, keyword] : cases)
        EXPECT_EQ(blog::SearchKeyword(Cp936(title)), Cp936(keyword)) << title;
    // A trail byte that looks like a backslash does not split its character.
    EXPECT_EQ(blog::SearchKeyword("\x81\x5C\x81\x40"), "\x81\x5C\x81\x40");
}

class ArticleSearchTest : public BothGenerations {
protected:
    void Publish(std::string_view titleUtf8, std::string_view time) {
        const blog::PublishOutcome outcome = blog::PostArticle(
            session, {.title = Cp936(titleUtf8), .content = "<p>x</p>", .time = std::string(time)});
        ASSERT_TRUE(outcome.saved) << Utf8(outcome.reason);
    }
    static std::string Utf8(std::string_view programText) { return text::Cp936ToUtf8(programText); }
};

TEST_P(ArticleSearchTest, EveryPageOfTheListsIsRead) {
    LogIn();
    // More than a page of the classic list (15) and of pro's (20).
    for (int i = 0; i < 23; ++i) Publish("月报 第" + std::to_string(i) + "期", "2026-01-02 03:04:05");
    Publish("别的文章", "2026-01-02 03:04:05");
    const blog::ArticleSearch search = blog::SearchArticles(session, Cp936("月报 第7期"));
    ASSERT_TRUE(search.answered) << Utf8(search.failure);
    // The keyword "月报 第7期" is the whole title: only that one.
    ASSERT_EQ(search.articles.size(), 1u);
    EXPECT_EQ(search.articles[0].date, "2026-01-02 03:04");

    const blog::ArticleSearch all = blog::SearchArticles(session, Cp936("月报"));
    ASSERT_TRUE(all.answered);
    EXPECT_EQ(all.articles.size(), 23u);
    EXPECT_EQ(RequestsFor(Pro() ? "article.php?keyword=" : "admin_log.php?keyword=").size(), 3u);
}

TEST_P(ArticleSearchTest, AListThatCannotBeReadLeavesTheQuestionOpenWithTheReason) {
    LogIn();
    Publish("在的文章", "2026-01-02 03:04:05");
    fake.SetArticleListsAnswer(false);
    blog::ArticleSearch search = blog::SearchArticles(session, Cp936("在的文章"));
    EXPECT_FALSE(search.answered);
    EXPECT_TRUE(search.articles.empty());
    EXPECT_EQ(Utf8(search.failure), "无法向博客确认文章是否已保存：500");

    fake.SetArticleListsAnswer(true);
    session.SetCookieText("");
    search = blog::SearchArticles(session, Cp936("在的文章"));
    EXPECT_FALSE(search.answered);
    EXPECT_EQ(Utf8(search.failure), "无法向博客确认文章是否已保存：登录已失效，请重新登录");
}

INSTANTIATE_TEST_SUITE_P(Generations, ArticleSearchTest, ::testing::ValuesIn(kBothGenerations),
                         GenerationName);

}  // namespace
}  // namespace blogtest
