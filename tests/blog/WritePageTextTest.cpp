/*
 * Runs the four scraping functions for blog admin pages on small HTML snippets and compares the
 * strings they return exactly. The snippets differ in small ways, such as a blank before a
 * bracket, a missing quote or an entity in place of a sign, because one scraper has to read the
 * markup of several blog versions. Chinese text goes through Cp936 on both the page side and the
 * expected side, so the comparisons are between bytes of the same encoding. Pages without the
 * wanted markup are tested too, and yield an empty list or empty strings.
 */
#include <gtest/gtest.h>

#include "BlogTestSupport.h"
#include "blog/WritePageText.h"

namespace {

using blogtest::Cp936;

// Expected options stand in page order, name before value, so {"Tech", "1"} comes from <option
// value="1">Tech</option>.
struct OptionCase {
    const char* label;
    std::string page;
    std::vector<blog::CategoryOption> expected;
};

TEST(ScrapeCategories, ReadsBothBlogVersionsWithTheirValues) {
    // The "-1" prompt entry is returned like a real category. Names come back decoded: each &nbsp;
    // turns into a plain blank, so "&nbsp; &nbsp; &nbsp; Child" gives six blanks before "Child",
    // and "A &amp; B" gives "A & B".
    const std::vector<OptionCase> cases = {
        {"5.x",
         "<select name=\"sort\">\n<option value=\"-1\">" + Cp936("选择分类...") +
             "</option>\n<option value=\"1\">Tech</option>\n<option value=\"2\">" + Cp936("生活") +
             "</option>\n</select>",
         {{Cp936("选择分类..."), "-1"}, {"Tech", "1"}, {Cp936("生活"), "2"}}},
        {"6.x blank before >",
         "<option value=\"-1\">" + Cp936("选择分类...") +
             "</option>\n<option value=\"1\" >Tech</option>\n<option value=\"9\" >News</option>\n",
         {{Cp936("选择分类..."), "-1"}, {"Tech", "1"}, {"News", "9"}}},
        {"selected and sub-category",
         "<option value=\"4\" selected>Top</option>\n"
         "<option value=\"5\" >&nbsp; &nbsp; &nbsp; Child</option>\n"
         "<option value=\"6\" selected=\"selected\">A &amp; B</option>\n",
         {{"Top", "4"}, {"      Child", "5"}, {"A & B", "6"}}},
        {"letter case of the tag counts",
         "<OPTION value=\"1\">Up</OPTION><option value=\"2\">low</option>",
         {{"low", "2"}}},
        {"no options", "<html><body>login first</body></html>", {}},
    };
    for (const OptionCase& c : cases) {
        const std::vector<blog::CategoryOption> found = blog::ScrapeCategories(c.page);
        // Must be an ASSERT: with unequal counts the loop below could index past the end of the
        // expected list.
        ASSERT_EQ(found.size(), c.expected.size()) << c.label;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].name, c.expected[i].name) << c.label << " " << i;
            EXPECT_EQ(found[i].value, c.expected[i].value) << c.label << " " << i;
        }
    }
}

TEST(ScrapeWriteForm, CutsTokenAndAuthorByTheirMarkers) {
    const std::string page =
        "<input type=\"hidden\" name=\"token\" id=\"token\" value=\"8b1a9953c4611296a827abf8c47804d7\" />\n"
        "<input type=\"hidden\" name=\"author\" id=\"author\" value=\"1\" />\n";
    const blog::WriteFormValues form = blog::ScrapeWriteForm(page);
    EXPECT_EQ(form.formToken, "8b1a9953c4611296a827abf8c47804d7");
    // pro writes the number in quotes; sent with them it lands as author 0.
    EXPECT_EQ(form.authorId, "1");

    // Without quotes the number ends at the blank before "/>", giving "12".
    const blog::WriteFormValues unquoted = blog::ScrapeWriteForm("id=\"author\" value=12 />");
    EXPECT_EQ(unquoted.authorId, "12");
    const blog::WriteFormValues missing = blog::ScrapeWriteForm("<p>login</p>");
    EXPECT_EQ(missing.formToken, "");
    EXPECT_EQ(missing.authorId, "");
}

TEST(ScrapePostTime, ReadsTheBlogsTimeFromEitherWritePage) {
    // The second page breaks the line between id and value, and the third has a date under another
    // field name, which must not be taken for the post time.
    const std::pair<std::string, std::string> cases[] = {
        // emlog 6.0.0 and pro 2.6.27 as they write the field.
        {"<input maxlength=\"200\" name=\"postdate\" id=\"postdate\" value=\"2026-12-31 20:00:00\" "
         "class=\"form-control\" />",
         "2026-12-31 20:00:00"},
        {"<input type=\"text\" maxlength=\"200\" name=\"postdate\" id=\"postdate\"\n"
         "       value=\"2026-12-24 17:48:16\" class=\"form-control datepicker\" required />",
         "2026-12-24 17:48:16"},
        {"<input name=\"date\" value=\"2026-12-31 20:00:00\" />", ""},
        {"", ""},
    };
    for (const auto& [page, expected] : cases) EXPECT_EQ(blog::ScrapePostTime(page), expected) << page;
}

TEST(LoginErrorText, ShowsWhatEitherBlogVersionSays) {
    struct Case {
        const char* label;
        std::string page;
        std::string expected;
    };
    // The two block styles are read differently. Text of a login-error block comes back untouched,
    // blanks and entities included. From an alert-danger block the close button goes together with
    // its sign, other tags are dropped but their text stays, and outer line breaks are trimmed.
    // With two such alerts the first one wins, hence "Wrong code" and not "second".
    const std::vector<Case> cases = {
        {"5.x block as written", "<form><div class=\"login-error\">" + Cp936("密码错误") + "</div></form>",
         Cp936("密码错误")},
        {"5.x block kept raw", "<div class=\"login-error\"> a &amp; b </div>", " a &amp; b "},
        {"6.x alert with close button",
         "<div class=\"alert alert-danger alert-dismissable\">\n"
         "<button type=\"button\" class=\"close\" data-dismiss=\"alert\" aria-hidden=\"true\">" +
             Cp936("×") + "</button>\n" + Cp936("密码错误，请重新输入") + "\n</div>",
         Cp936("密码错误，请重新输入")},
        {"6.x entity close sign",
         "<div id=\"m\" class=\"alert alert-danger\"><button class=\"close\">&times;</button>"
         "<b>Wrong</b> code</div><div class=\"alert alert-danger\">second</div>",
         "Wrong code"},
        {"other alerts ignored", "<div class=\"alert alert-success\">ok</div>", ""},
        {"neither", "<html><body>welcome</body></html>", ""},
        {"empty page", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(blog::LoginErrorText(c.page), c.expected) << c.label;
}

}  // namespace
