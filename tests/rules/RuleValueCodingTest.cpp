#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "rules/RuleValueCoding.h"

namespace rules {
namespace {

// "#引号" in cp936.
const std::string kMarker = "#\xD2\xFD\xBA\xC5";

struct CodingCase {
    const char* what;
    std::string boxText;
    std::string stored;
};

void PrintTo(const CodingCase& c, std::ostream* out) {
    *out << c.what;
}

class RuleValueCodingTest : public ::testing::TestWithParam<CodingCase> {};

TEST_P(RuleValueCodingTest, EncodesAndDecodes) {
    const CodingCase& c = GetParam();
    EXPECT_EQ(EncodeRuleValue(c.boxText), c.stored);
    EXPECT_EQ(DecodeRuleValue(c.stored), c.boxText);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RuleValueCodingTest,
    ::testing::Values(CodingCase{"plain", "abc", "abc"}, CodingCase{"empty", "", ""},
                      CodingCase{"two lines", "a\r\nb", "a><br><b"},
                      CodingCase{"break at both ends", "\r\nx\r\n", "><br><x><br><"},
                      CodingCase{"quotes", "<a href=\"x\">", "<a href=" + kMarker + "x" + kMarker + ">"},
                      CodingCase{"line break then quote", "\r\n\"", "><br><" + kMarker},
                      // 配置 around a line break: double-byte characters pass through whole.
                      CodingCase{"Chinese", "\xC5\xE4\r\n\xD6\xC3", "\xC5\xE4><br><\xD6\xC3"}),
    [](const auto& instance) {
        std::string name;
        for (char c : std::string(instance.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(RuleValueCodingTest, LoneLineEndsKeepTheirKindAndNeverReachTheFileRaw) {
    const CodingCase cases[] = {
        {"lone LF and lone CR", "a\nb\rc", "a><lf><b><cr><c"},
        {"LF before CR LF", "a\n\r\nb", "a><lf><><br><b"},
        {"CR LF read as one break, then a lone CR", "\r\n\r", "><br><><cr><"},
        // The closing "><" of a marker and the text after it must not decode as another marker.
        {"LF before text that ends like a marker", "\nbr><", "><lf><br><"},
        {"CR LF before text that ends like a marker", "\r\nlf><", "><br><lf><"},
    };
    for (const CodingCase& c : cases) {
        EXPECT_EQ(EncodeRuleValue(c.boxText), c.stored) << c.what;
        EXPECT_EQ(DecodeRuleValue(c.stored), c.boxText) << c.what;
    }
}

// The markers typed as text are escaped with a double quote after their first character; without
// the escape they would come back as a line break or a quote.
TEST(RuleValueCodingTest, MarkersTypedAsTextComeBackAsTyped) {
    const CodingCase cases[] = {
        {"typed line break marker", "</p><br><p>", "</p>\"<br><p>"},
        {"typed lone LF marker", "a><lf><b", "a>\"<lf><b"},
        {"typed lone CR marker", "a><cr><b", "a>\"<cr><b"},
        {"typed quote marker", kMarker, "#\"" + kMarker.substr(1)},
        {"typed escaped forms", ">\"<br><#\"", ">" + kMarker + "<br><#" + kMarker},
        {"typed marker twice, overlapping", "><br><br><", ">\"<br><br><"},
        {"typed marker after a line break", "\r\n><br><", "><br><>\"<br><"},
        {"line break inside a typed marker", "><\r\nbr><", "><><br><br><"},
        {"typed quote marker after a quote", "\"" + kMarker, kMarker + "#\"" + kMarker.substr(1)},
        {"every kind at once", "\r\n\n\r\"><br><><lf><><cr><" + kMarker,
         "><br><><lf><><cr><" + kMarker + ">\"<br><>\"<lf><>\"<cr><#\"" + kMarker.substr(1)},
    };
    for (const CodingCase& c : cases) {
        EXPECT_EQ(EncodeRuleValue(c.boxText), c.stored) << c.what;
        EXPECT_EQ(DecodeRuleValue(c.stored), c.boxText) << c.what;
    }
}

// Files written before the escape never hold a raw double quote: they decode as they always did.
TEST(RuleValueCodingTest, ValuesOfOlderFilesDecodeAsBefore) {
    EXPECT_EQ(DecodeRuleValue("<p>a><br><b</p>"), "<p>a\r\nb</p>");
    EXPECT_EQ(DecodeRuleValue(kMarker + kMarker), "\"\"");
    EXPECT_EQ(DecodeRuleValue("><lf><><cr><"), "\n\r");
}

TEST(RuleValueCodingTest, MarkersAreCaseSensitive) {
    EXPECT_EQ(DecodeRuleValue("><BR><"), "><BR><");
}

TEST(RuleValueCodingTest, NoMatchStartsOnASecondByte) {
    // A lead byte takes only a trail byte (40 to FE) or a four-byte sequence's three bytes along, so
    // a ">" or a quote after it (below 40) is a character of its own, as the conversions read it.
    EXPECT_EQ(DecodeRuleValue("\x81><br><"), "\x81\r\n");
    EXPECT_EQ(EncodeRuleValue("\x81\"x\""), "\x81" + kMarker + "x" + kMarker);
    EXPECT_EQ(DecodeRuleValue("\x81\x40><br><"), "\x81\x40\r\n");
    // "><" inside a marker is never taken from the middle of a character.
    EXPECT_EQ(DecodeRuleValue("\x81\x3E><br><"), "\x81\x3E\r\n");
    EXPECT_EQ(EncodeRuleValue("\x94\x39\xFC\x36\"\r\n"), "\x94\x39\xFC\x36" + kMarker + "><br><");
}

TEST(RuleValueCodingTest, ReplaceEveryTextCoversAllOccurrences) {
    EXPECT_EQ(ReplaceEveryText("aaaa", "aa", "b"), "bb");
    EXPECT_EQ(ReplaceEveryText("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceEveryText("xabcx", "x", ""), "abc");
}

}  // namespace
}  // namespace rules
