// The rows of a list page are the same whichever way the engine reads the page: on its bytes, as it
// does for two-byte text and plain markup patterns, or on its UTF-8 conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collect/CollectNames.h"
#include "collect/FetchArticleList.h"
#include "form/MemoryControlModel.h"
#include "text/Cp936.h"
#include "text/HtmlToText.h"
#include "text/RegexObject.h"

namespace collect {
namespace {

// Links as real list pages write them: markup and references in most titles, tag names in both
// cases, CR LF line ends and a stretch of links on one long line, and characters whose second byte
// is an ASCII letter ("\x81\x61") or a backslash ("\x95\x5C").
std::string ListPage(int links) {
    std::string page = "<HTML><BODY>\r\n<UL>\r\n";
    for (int i = 1; i <= links; ++i) {
        const bool upper = i % 2 == 0;
        std::string title =
            text::Utf8ToCp936("第") + std::to_string(i) + "\x81\x61\x95\x5C" + text::Utf8ToCp936("篇  文章");
        if (i % 3 == 0) title = "<EM>" + title + "</EM> &amp; a";
        if (i % 3 == 1) title = "<font color=\"red\">" + title + "</font>&nbsp;&#26032;&quot;";
        page += std::string(upper ? "<LI CLASS=\"item\">" : "<li class=\"item\">") +
                (i > 20 && i < 60 ? "" : "\r\n  ") + (upper ? "<A HREF=\"" : "<a href=\"") + "/post/" +
                std::to_string(i) + "\x81\x61.html\">" + title + (upper ? "</A></LI>" : "</a></li>") +
                (i > 20 && i < 60 ? "" : "\r\n");
    }
    return page + "</UL></BODY></HTML>\r\n";
}

std::vector<form::ListRow> Rows(const std::string& page, const char* titlePattern,
                                const char* addressPattern) {
    form::MemoryControlModel model;
    const int next =
        AppendListRows(model, {.titlePattern = titlePattern, .addressPattern = addressPattern}, page, 1);
    EXPECT_EQ(next, model.RowCount(kArticleList) + 1);
    return model.Rows(kArticleList);
}

TEST(ListRowsTest, RowsAreTheSameOnTheBytesAndOnTheConvertedPage) {
    const std::string page = ListPage(100);
    // A stray byte after the markup keeps the engine off the page's bytes.
    const std::string strayed = page + "\x80";
    const struct {
        const char* title;
        const char* address;
    } rules[] = {
        {"<li[^>]*>[\\S\\s]*?<a[^>]*>(.*?)</a>", "<a href=\"(.*?)\""},
        {"<a href=\"[^\"]*\">([\\s\\S]*?)</a>", "href=\"([^\"]*)\""},
        {"\\.html\">(.*?)a</", "<a href=\"(.*?)\\x81"},
    };
    for (const auto& rule : rules) {
        const std::vector<form::ListRow> rows = Rows(page, rule.title, rule.address);
        const std::vector<form::ListRow> converted = Rows(strayed, rule.title, rule.address);
        ASSERT_EQ(rows.size(), converted.size()) << rule.title;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].cells, converted[i].cells) << rule.title << i;
    }
    const std::vector<form::ListRow> rows = Rows(page, rules[0].title, rules[0].address);
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows[2].cells,
              (std::vector<std::string>{
                  "3", text::Utf8ToCp936("第3") + "\x81\x61\x95\x5C" + text::Utf8ToCp936("篇 文章 & a"),
                  "/post/3\x81\x61.html"}));
    EXPECT_EQ(rows[0].cells[1],
              text::Utf8ToCp936("第1") + "\x81\x61\x95\x5C" + text::Utf8ToCp936("篇 文章\u00A0新\""));
}

// A long list goes to the list in pieces: none is lost or repeated, whether the count ends a piece
// exactly or not.
TEST(ListRowsTest, LongListsComeWholeAndInOrder) {
    for (const int links : {1, 255, 256, 257, 512, 1000}) {
        const std::vector<form::ListRow> rows =
            Rows(ListPage(links), "<a href=\"[^\"]*\">([\\s\\S]*?)</a>", "href=\"([^\"]*)\"");
        ASSERT_EQ(static_cast<int>(rows.size()), links);
        for (int i = 0; i < links; ++i) {
            const std::vector<std::string>& cells = rows[static_cast<size_t>(i)].cells;
            EXPECT_EQ(cells[0], std::to_string(i + 1)) << links;
            EXPECT_EQ(cells[2], "/post/" + std::to_string(i + 1) + "\x81\x61.html") << links;
        }
    }
}

// A title and an address the slow ways read them: the pattern on the page's UTF-8 conversion, the
// groups converted back, the title's text through the HTML parser.
std::vector<std::vector<std::string>> SlowRows(const std::string& page, const char* titlePattern,
                                               const char* addressPattern) {
    // A stray byte after the markup keeps the engine off the page's bytes and off positions that
    // carry over.
    const std::string strayed = page + "\x80";
    text::RegexObject titles;
    text::RegexObject addresses;
    titles.Create(titlePattern, strayed);
    addresses.Create(addressPattern, strayed);
    std::vector<std::vector<std::string>> rows;
    for (int n = 1; n <= titles.MatchCount(); ++n)
        rows.push_back({std::to_string(n), text::detail::ParsedFragmentText(titles.SubMatch(n, 1)),
                        addresses.SubMatch(n, 1)});
    return rows;
}

// Whichever way the page is read (on its bytes; on its UTF-8 conversion with positions carried
// over, when it holds characters beyond cp936; converted back, when it holds a stray byte), the
// rows are those of the slow ways, and characters beyond cp936 stay in them.
TEST(ListRowsTest, RowsAreThoseOfTheSlowWays) {
    const std::string beyond = text::Utf8ToCp936("\U0001F600\U00020000");
    std::string withBeyond = ListPage(80);
    for (size_t at = 0; (at = withBeyond.find("html\">", at)) != std::string::npos; at += 200)
        withBeyond.insert(at + 6, "<B>" + beyond + "</B>&#x1F600; ");
    const struct {
        std::string name;
        std::string page;
    } pages[] = {
        {"two-byte", ListPage(80)},
        {"beyond cp936", withBeyond},
        {"stray byte", ListPage(80) + "\xFF"},
    };
    const struct {
        const char* title;
        const char* address;
    } rules[] = {
        {"<li[^>]*>[\\S\\s]*?<a[^>]*>(.*?)</a>", "<a href=\"(.*?)\""},
        {"\\.html\">([\\s\\S]*?)</a>", "href=\"([^\"]*)\""},
    };
    for (const auto& page : pages) {
        for (const auto& rule : rules) {
            const std::vector<form::ListRow> rows = Rows(page.page, rule.title, rule.address);
            const std::vector<std::vector<std::string>> slow = SlowRows(page.page, rule.title, rule.address);
            ASSERT_EQ(rows.size(), slow.size()) << page.name << rule.title;
            ASSERT_EQ(rows.size(), 80u) << page.name << rule.title;
            for (size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(rows[i].cells, slow[i]) << page.name << " " << rule.title << " " << i;
        }
    }
    const std::vector<form::ListRow> rows = Rows(withBeyond, rules[0].title, rules[0].address);
    ASSERT_EQ(rows.size(), 80u);
    EXPECT_EQ(rows[0].cells[1], beyond + text::Utf8ToCp936("\U0001F600 第1") + "\x81\x61\x95\x5C" +
                                    text::Utf8ToCp936("篇 文章\u00A0新\""));
}

}  // namespace
}  // namespace collect
