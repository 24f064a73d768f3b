#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/BytePattern.h"
#include "text/CharacterSize.h"
#include "text/Cp936.h"
#include "text/RegexObject.h"
#include "text/TwoByteText.h"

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

// The check reads blocks of bytes at once; it must answer as a walk character by character does,
// with pairs and runs of bytes from 0x80 on across the ends of blocks and of the text.
TEST(BytePatternTest, TwoByteCheckAnswersAsAWalkDoes) {
    const auto walk = [](const std::string& text) {
        for (size_t i = 0; i < text.size();) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x80) {
                ++i;
            } else if (IsLeadByte(byte) && i + 1 < text.size() &&
                       IsPairTrail(static_cast<unsigned char>(text[i + 1]))) {
                i += 2;
            } else {
                return false;
            }
        }
        return true;
    };
    // Bytes at the edges of what a lead, a second byte and ASCII may be, and common ones.
    const unsigned char bytes[] = {'a',  '<',  0x00, 0x30, 0x3F, 0x40, 0x7E, 0x7F,
                                   0x80, 0x81, 0xA1, 0xB0, 0xD6, 0xFE, 0xFF};
    std::mt19937 random(25);
    int twoByte = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 200, 'x');
        // Mostly valid text, so that a wrong answer is not hidden behind an early stray byte.
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned pick = random() % 100;
            if (pick < 40) {
                text[i] = static_cast<char>('a' + pick % 26);
            } else if (pick < 90 && i + 1 < text.size()) {
                text[i] = static_cast<char>(0x81 + random() % 0x7E);
                text[++i] = static_cast<char>(pick < 80 ? 0x80 + random() % 0x7F : 0x40 + random() % 0x3F);
            } else {
                text[i] = static_cast<char>(bytes[random() % sizeof bytes]);
            }
        }
        const bool expected = walk(text);
        twoByte += expected;
        ASSERT_EQ(detail::TwoByteCharactersOnly(text), expected) << testing::PrintToString(text);
    }
    // Both answers came often enough to mean something.
    EXPECT_GT(twoByte, 2000);
    EXPECT_LT(twoByte, 18000);
    // A run of pairs as long as several blocks, then one byte that spoils it at every position.
    const std::string pairs(64 * 4, '\xB0');
    for (size_t at = 0; at <= pairs.size(); ++at) {
        std::string text = pairs;
        text.insert(at, 1, 'a');
        EXPECT_EQ(detail::TwoByteCharactersOnly(text), walk(text)) << at;
        text[at] = '\x80';
        EXPECT_EQ(detail::TwoByteCharactersOnly(text), walk(text)) << at;
    }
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
