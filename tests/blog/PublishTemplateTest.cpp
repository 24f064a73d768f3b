/*
 * Checks the multipart body that publishing sends to a classic blog: first the raw template
 * against a stored fixture, then the filled result. Most tests fill the template and parse the
 * body back with the boundary it returned, so they see the fields as a server would. Body and
 * boundary belong together, because the boundary changes when a value contains the delimiter. The
 * rule behind the later tests is that a value can neither be filled a second time nor end its own
 * field.
 */
#include <gtest/gtest.h>

#include <string>

#include "BlogTestSupport.h"
#include "blog/FillPublishTemplate.h"
#include "blog/PublishTemplate.h"

namespace {

using blogtest::Cp936;
using blogtest::ReadFixture;

// In the body the boundary gets two more hyphens in front. It starts with four itself, so a
// delimiter line starts with six.
const std::string kDelimiter = "--" + std::string(blog::kPublishBoundary);

TEST(PublishTemplate, IsTheFourteenFieldFormByteForByte) {
    const std::string& body = blog::PublishTemplate();
    EXPECT_EQ(body.size(), 1396u);
    EXPECT_EQ(body, ReadFixture("publish-template.cp936.txt"));
    // The body stops right after the closing hyphens, with no line break behind them.
    EXPECT_TRUE(body.ends_with(kDelimiter + "--"));
    // The template is cp936, so the placeholders must be the same bytes in that encoding, or they
    // would not be found in it.
    EXPECT_EQ(blog::kTitlePlaceholder, Cp936("[标题]"));
    EXPECT_EQ(blog::kContentPlaceholder, Cp936("[内容]"));
    EXPECT_EQ(blog::kTagsPlaceholder, Cp936("[标签]"));
    EXPECT_EQ(blog::kCategoryPlaceholder, Cp936("[分类]"));
    EXPECT_EQ(blog::kTimePlaceholder, Cp936("[时间]"));
}

TEST(FillPublishTemplate, EmptyFieldsGiveTheFixtureBody) {
    // Category is the one field given; the others stay empty and must still appear as empty parts
    // in the body.
    const blog::FilledBody filled = blog::FillPublishTemplate({.category = "-1"}, "t", "a");
    EXPECT_EQ(filled.body, ReadFixture("empty-fields-body.txt"));
    EXPECT_EQ(filled.boundary, blog::kPublishBoundary);
    EXPECT_EQ(filled.ContentTypeHeader(),
              "Content-Type: multipart/form-data; boundary=----KovUleNzpcPwivhrerYiSDg3YNmT10vBiK");
}

TEST(FillPublishTemplate, EachValueLandsInItsOwnField) {
    const blog::PublishFields fields{.title = Cp936("标题一"),
                                     .content = "<p>body</p>",
                                     .tags = Cp936("标签,二"),
                                     .category = "7",
                                     .time = "2020-05-20 08:03:07"};
    // The quotes around the author are passed on purpose: filling copies the value as it is.
    // Removing them is the job of ScrapeWriteForm, which reads the number from the page.
    const blog::FilledBody filled = blog::FillPublishTemplate(fields, "tok", "\"1\"");
    const auto parsed = testsupport::ParseMultipart(filled.body, filled.boundary);
    ASSERT_TRUE(parsed.has_value());
    // Stops here on a wrong count, since the loop below indexes fourteen entries.
    ASSERT_EQ(parsed->size(), 14u);
    // The order is part of the check, as entries are compared by position. Seven values come from
    // the caller, with tags landing in "tag", category in "sort" and time in "postdate"; the other
    // seven are constants of the template.
    const std::vector<std::pair<std::string, std::string>> expected = {{"title", fields.title},
                                                                       {"as_logid", "-1"},
                                                                       {"content", fields.content},
                                                                       {"tag", fields.tags},
                                                                       {"sort", "7"},
                                                                       {"postdate", fields.time},
                                                                       {"date", ""},
                                                                       {"excerpt", ""},
                                                                       {"alias", ""},
                                                                       {"password", ""},
                                                                       {"allow_remark", "y"},
                                                                       {"token", "tok"},
                                                                       {"ishide", ""},
                                                                       {"author", "\"1\""}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*parsed)[i].name, expected[i].first) << i;
        EXPECT_EQ((*parsed)[i].value, expected[i].second) << i;
    }
}

// A placeholder that a value brings in is article text, not something to fill.
TEST(FillPublishTemplate, PlaceholdersInsideValuesStayAsWritten) {
    struct Case {
        blog::PublishFields fields;
        std::string field;
        std::string expected;
    };
    // Replacing one placeholder after another over the whole body would fail here. In the first
    // case the title would bring in a second content placeholder and end up holding "C" between
    // its words. In the last, the token would land in the postdate field.
    const std::vector<Case> cases = {
        {{.title = Cp936("看[内容]这里"), .content = "C"}, "title", Cp936("看[内容]这里")},
        {{.content = "quote [token] and [author]"}, "content", "quote [token] and [author]"},
        {{.title = Cp936("[标签][分类][时间]"), .tags = "x"}, "title", Cp936("[标签][分类][时间]")},
        {{.tags = Cp936("[标题]")}, "tag", Cp936("[标题]")},
        {{.time = "[token]"}, "postdate", "[token]"},
    };
    for (const Case& c : cases) {
        const blog::FilledBody filled = blog::FillPublishTemplate(c.fields, "SECRET", "AUTH");
        const auto parsed = testsupport::ParseMultipart(filled.body, filled.boundary);
        ASSERT_TRUE(parsed.has_value()) << c.expected;
        for (const auto& field : *parsed) {
            if (field.name == c.field) {
                EXPECT_EQ(field.value, c.expected);
            }
            if (field.name == "token") {
                EXPECT_EQ(field.value, "SECRET");
            }
        }
        // Equal first and last positions mean one occurrence. If the token were missing altogether
        // both would be npos, which the token field check above catches.
        EXPECT_EQ(filled.body.find("SECRET"), filled.body.rfind("SECRET")) << "token published twice";
        EXPECT_EQ(filled.boundary, blog::kPublishBoundary);
    }
}

TEST(FillPublishTemplate, DelimiterInAValueGetsAFreshBoundary) {
    // The value tries to close its field, add an ishide part of its own and open another part.
    // Under the fixed boundary a parser would find more than fourteen parts.
    const std::string forged = "<p>a</p>\r\n" + kDelimiter +
                               "\r\nContent-Disposition: form-data; name=\"ishide\"\r\n\r\ny\r\n" +
                               kDelimiter;
    for (const std::string_view where : {"title", "content", "tags", "time", "token"}) {
        // Starts from harmless values in every round, so the one field replaced below is the sole
        // cause of a new boundary.
        blog::PublishFields fields{.title = "T", .content = "C", .category = "-1"};
        std::string token = "tok";
        if (where == "title") fields.title = forged;
        if (where == "content") fields.content = forged;
        if (where == "tags") fields.tags = forged;
        if (where == "time") fields.time = forged;
        if (where == "token") token = forged;
        const blog::FilledBody filled = blog::FillPublishTemplate(fields, token, "a");
        EXPECT_NE(filled.boundary, blog::kPublishBoundary) << where;
        // The fresh boundary keeps the length and the four leading hyphens of the fixed one, so
        // the two differ in their remaining characters.
        EXPECT_EQ(filled.boundary.size(), blog::kPublishBoundary.size());
        EXPECT_TRUE(filled.boundary.starts_with("----"));
        EXPECT_EQ(filled.ContentTypeHeader(),
                  "Content-Type: multipart/form-data; boundary=" + filled.boundary);
        const auto parsed = testsupport::ParseMultipart(filled.body, filled.boundary);
        ASSERT_TRUE(parsed.has_value()) << where;
        ASSERT_EQ(parsed->size(), 14u) << where;
        // Position 12 is the template's own ishide. A forged part read as a field would shift the
        // positions or put "y" here.
        EXPECT_EQ((*parsed)[12].name, "ishide");
        EXPECT_EQ((*parsed)[12].value, "");
    }
}

// The same input twice must give two boundaries, so the replacement cannot be a second constant or
// be derived from the content alone.
TEST(FillPublishTemplate, FreshBoundariesDiffer) {
    const blog::PublishFields fields{.content = kDelimiter};
    EXPECT_NE(blog::FillPublishTemplate(fields, "", "").boundary,
              blog::FillPublishTemplate(fields, "", "").boundary);
}

// Part of the delimiter, or the boundary without its two leading hyphens, cannot end a field.
TEST(FillPublishTemplate, NearMissesKeepTheFixedBoundary) {
    // The three near misses are the first 20 characters of the boundary, the delimiter with five
    // hyphens instead of six, and the delimiter without its final K.
    for (const std::string& content :
         {std::string(blog::kPublishBoundary).substr(0, 20), kDelimiter.substr(1),
          std::string("------KovUleNzpcPwivhrerYiSDg3YNmT10vBi")}) {
        const blog::FilledBody filled = blog::FillPublishTemplate({.content = content}, "", "");
        EXPECT_EQ(filled.boundary, blog::kPublishBoundary) << content;
    }
}

}  // namespace
