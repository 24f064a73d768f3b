#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/BytePattern.h"
#include "text/Cp936.h"
#include "text/RegexObject.h"

namespace text {
namespace {

// Characters whose second byte is a letter or a sign a pattern may name: 0x81 0x61 ("a" second),
// 0xB0 0x41 ("A"), 0x95 0x5C ("\"), 0xC4 0x62 ("b"), 0x81 0x40 ("@"), 0x8C 0x5F ("_"); and common
// ones ("啊" is 0xB0 0xA1).
const std::string kTrailA = "\x81\x61";
const std::string kTrailUpperA = "\xB0\x41";
const std::string kTrailBackslash = "\x95\x5C";
const std::string kTrailB = "\xC4\x62";
const std::string kTrailAt = "\x81\x40";
const std::string kTrailUnderscore = "\x8C\x5F";
const std::string kCommon = "\xB0\xA1";

std::string Page() {
    return "<html><ul>\r\n<li class=\"x\"><a href=\"/p/1.html\">" + kTrailA + kTrailUpperA +
           " one</a></li>\r\n" + "<LI><A HREF=\"/p/2.html\">" + kTrailB + "<b>" + kTrailA + "</b>a &amp; " +
           kCommon + "</A></LI>" + "<li><a href=\"/p/" + kTrailBackslash + ".html\">" + kTrailAt +
           kTrailUnderscore + "</a></li>\r\n" + "<span>" + kTrailA + "</span><span>" + kCommon +
           "a</span><p>" + kTrailA + "x</p><i>" + kCommon + "</i><x>" + kCommon + kTrailA + " y<t>ab_" +
           kTrailUnderscore + "<<12>" + kCommon + "<34><z>" + kTrailB + "</z>\r\n<q>" + kTrailAt +
           "@</q></ul></html>";
}

// The same text with a stray byte after the last markup: no longer two-byte text, so every pattern
// runs on its UTF-8 conversion there.
std::string Converted(const std::string& page) {
    return page + "\r\n\x80";
}

struct Found {
    bool created = false;
    std::vector<std::string> texts;  // each match, then its groups
    std::string replaced;

    bool operator==(const Found&) const = default;
};

Found Matched(const std::string& pattern, const std::string& subject, bool caseSensitive) {
    RegexObject regex;
    Found found;
    found.created = regex.Create(pattern, subject, caseSensitive);
    for (int n = 1; n <= regex.MatchCount(); ++n) {
        found.texts.push_back(regex.MatchText(n));
        for (int k = 1; k <= regex.SubMatchCount(); ++k) found.texts.push_back(regex.SubMatch(n, k));
    }
    found.replaced = regex.ReplaceMatches("[$1|$&|$$]");
    return found;
}

// Whatever the pattern, and whether it runs on the bytes or not, it finds the same as in the text's
// UTF-8 conversion, and replaces the same.
TEST(BytePatternTest, MatchesOnTheBytesAreThoseOnTheConvertedText) {
    const char* patterns[] = {
        "<li[^>]*>[\\S\\s]*?<a[^>]*>(.*?)</a>",
        "<a href=\"(.*?)\"",
        "<a href=\"([^\"]*)\"",
        "<b>(.+)</b>",
        "<span>(.*?)a</span>",
        "<span>([\\s\\S]+?)</span>",
        "<i>(.)</i>",
        "a(.*?)<",
        "<p>([^a]*)</p>",
        "<x>(\\S+)\\s",
        "<t>(\\w+)",
        "<t>([\\w]+)<",
        "<(\\d+)>",
        "<(\\D+?)>",
        "<z>([^<]*)<",
        "<q>([^@]*)@",
        "<q>(.*)@",
        "(<.*?>)",
        "<(?:b|i)>(.*?)<",
    };
    const std::string page = Page();
    for (const char* pattern : patterns) {
        for (const bool caseSensitive : {false, true}) {
            const Found onBytes = Matched(pattern, page, caseSensitive);
            Found converted = Matched(pattern, Converted(page), caseSensitive);
            ASSERT_TRUE(converted.replaced.size() >= onBytes.replaced.size()) << pattern;
            // The stray byte's own text at the end is the one difference.
            converted.replaced.resize(onBytes.replaced.size());
            EXPECT_EQ(onBytes, converted) << pattern << (caseSensitive ? " (case)" : "");
        }
    }
}

// A pattern takes the bytes path only where it cannot start or end inside a character: the list
// patterns people write do, those that could cut a character or match its second byte do not.
TEST(BytePatternTest, OnlyPatternsAnchoredOnBytesBelow40RunOnBytes) {
    struct Case {
        const char* pattern;
        bool onBytes;
    };
    const Case cases[] = {
        {"<li[^>]*>[\\S\\s]*?<a[^>]*>(.*?)</a>", true},
        {"<a href=\"(.*?)\"", true},
        {"<a href=\"([^\"]*)\" class=\"t\">", true},
        {"<h1>\\s*(.+?)\\s*</h1>", false},  // a run ends on a repeated item
        {"<span>(.*?)a</span>", false},     // a run ends on a letter
        {"<i>(.)</i>", false},              // one character, not a run
        {"a(.*?)<", false},                 // starts on a letter
        {"<p>([^a]*)</p>", false},          // leaves out a letter
        {"<q>([^\\w]*)<", false},
        {"<(?:b|i)>(.*?)<", false},  // alternatives
        {"^<a>(.*?)<", false},       // anchors
        {"<a>(.*?)<\\/a>", true},
        {"<a>(.{2})<", false},
        {"<a>(\\d+)(\\w*)<", true},
        {"<a>\\1(.*?)<", false},
        {"<a>(.*?)<a>[\\u4e00]", false},
        {"<a>(.*?)\\x3c", false},
    };
    for (const Case& c : cases) EXPECT_EQ(detail::BytePattern(c.pattern).has_value(), c.onBytes) << c.pattern;
}

TEST(BytePatternTest, TwoByteTextIsAsciiAndWholePairsOnly) {
    struct Case {
        std::string text;
        bool twoByte;
    };
    const Case cases[] = {
        {"", true},
        {"plain <b>ascii</b> text of more than eight bytes", true},
        {kCommon + kTrailA + "abc" + kTrailBackslash + "0123456789" + kCommon, true},
        {"abcdefgh" + kCommon, true},
        {"abc\x80", false},                         // a byte that is no lead
        {"abcdefghijk\xFF", false},                 // nor is this one
        {"abcdefghijk" + kCommon + "\xB0", false},  // a lead at the end
        {"\xB0\x3C", false},                        // a lead before ASCII below 0x40
        {"\x81\x30\x81\x30", false},                // a four-byte character
        {"\xB0\x7F", false},
    };
    for (const Case& c : cases) EXPECT_EQ(detail::TwoByteCharactersOnly(c.text), c.twoByte) << c.text;
}

// Compiled patterns are kept for reuse, apart for each set of options.
TEST(BytePatternTest, AKeptPatternKeepsItsOwnOptions) {
    RegexObject regex;
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(regex.Create("<A>", "<a>", true));
        EXPECT_EQ(regex.MatchCount(), 0);
        EXPECT_TRUE(regex.Create("<A>", "<a>", false));
        EXPECT_EQ(regex.MatchCount(), 1);
        EXPECT_TRUE(regex.Create("x$", "x\r\ny", false, true));
        EXPECT_EQ(regex.MatchCount(), 1);
        EXPECT_TRUE(regex.Create("x$", "x\r\ny", false, false));
        EXPECT_EQ(regex.MatchCount(), 0);
    }
}

}  // namespace
}  // namespace text
