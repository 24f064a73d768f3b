/*
 * Searches byte strings in the program's text encoding with regular expressions and checks the
 * matches, groups and replacements that come back. A test calls Create with a pattern and a
 * subject, then reads the outcome through MatchCount, SubMatch, MatchText or ReplaceMatches, so
 * the calls after Create depend on the latest Create. Two parameterized suites run the same checks
 * over tables of empty-match and replacement cases. Other tests cover one object being reused
 * after a failure, and two objects searching one prepared subject.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TextTestSupport.h"
#include "text/RegexObject.h"

namespace text {
namespace {

using test::Gbk;
using test::Hex;

TEST(RegexObject, MatchesAndGroupsAreOneBased) {
    RegexObject regex;
    ASSERT_TRUE(
        regex.Create("<a href=\"(.*?)\">(.*?)</a>", "<a href=\"1.html\">one</a> <a href=\"2.html\">two</a>"));
    ASSERT_EQ(regex.MatchCount(), 2);
    EXPECT_EQ(regex.SubMatchCount(), 2);
    EXPECT_EQ(regex.SubMatch(1, 1), "1.html");
    EXPECT_EQ(regex.SubMatch(1, 2), "one");
    EXPECT_EQ(regex.SubMatch(2, 1), "2.html");
    EXPECT_EQ(regex.MatchText(2), "<a href=\"2.html\">two</a>");
}

// The optional second group gives the same empty text as an index outside the range, so a caller
// can't tell an unset group from a missing one by SubMatch alone.
TEST(RegexObject, OutOfRangeGivesEmptyText) {
    RegexObject regex;
    ASSERT_TRUE(regex.Create("(a)(b)?", "a a"));
    ASSERT_EQ(regex.MatchCount(), 2);
    EXPECT_EQ(regex.SubMatch(3, 1), "");  // MatchCount + 1
    EXPECT_EQ(regex.SubMatch(0, 1), "");
    EXPECT_EQ(regex.SubMatch(1, 3), "");
    EXPECT_EQ(regex.SubMatch(1, 0), "") << "groups count from 1; the whole match is no group";
    EXPECT_EQ(regex.SubMatch(1, -1), "");
    EXPECT_EQ(regex.SubMatch(1, 2), "");  // took no part in the match
    EXPECT_EQ(regex.MatchText(3), "");
    EXPECT_EQ(regex.MatchText(0), "");
}

// SubMatch doesn't fall back to the whole match when the pattern has no group; MatchText is the
// way to get that.
TEST(RegexObject, PatternWithoutGroup) {
    RegexObject regex;
    ASSERT_TRUE(regex.Create("item", "item item item"));
    EXPECT_EQ(regex.MatchCount(), 3);
    EXPECT_EQ(regex.SubMatchCount(), 0);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(regex.SubMatch(n, 1), "");
}

// Create reports whether the search could be run, not whether it found something. The group count
// is 0 here although the pattern has a group, so it can't be taken as a property of the pattern.
TEST(RegexObject, NoMatchIsSuccess) {
    RegexObject regex;
    EXPECT_TRUE(regex.Create("(zzz)", "abc"));
    EXPECT_EQ(regex.MatchCount(), 0);
    EXPECT_EQ(regex.SubMatchCount(), 0);
    EXPECT_EQ(regex.SubMatch(1, 1), "");
}

TEST(RegexObject, BadPatternFails) {
    RegexObject regex;
    // A good search comes first so that leftovers would show: the failed Create below must drop
    // the old match, yet GetPattern already gives the rejected pattern.
    ASSERT_TRUE(regex.Create("(a)", "a"));
    EXPECT_FALSE(regex.Create("(unbalanced", "unbalanced"));
    EXPECT_EQ(regex.MatchCount(), 0);
    EXPECT_EQ(regex.SubMatchCount(), 0);
    EXPECT_EQ(regex.SubMatch(1, 1), "");
    EXPECT_EQ(regex.MatchText(1), "");
    EXPECT_EQ(regex.GetPattern(), "(unbalanced");
    EXPECT_EQ(regex.ReplaceMatches("x"), "");
}

TEST(RegexObject, PatternInForce) {
    RegexObject regex;
    EXPECT_EQ(regex.GetPattern(), "");
    // The last argument turns each quote marker, a # and the four bytes after it, into a double
    // quote before compiling, and GetPattern returns the pattern after that change. Without the
    // argument, as in the next Create, the marker stays literal and doesn't match a quote.
    ASSERT_TRUE(regex.Create("class=#\xD2\xFD\xBA\xC5(\\w+)#\xD2\xFD\xBA\xC5", "<p class=\"lead\">", false,
                             true, true, true));
    EXPECT_EQ(regex.GetPattern(), "class=\"(\\w+)\"");
    EXPECT_EQ(regex.SubMatch(1, 1), "lead");
    ASSERT_TRUE(regex.Create("#\xD2\xFD\xBA\xC5", "\""));
    EXPECT_EQ(regex.GetPattern(), "#\xD2\xFD\xBA\xC5");
    EXPECT_EQ(regex.MatchCount(), 0);
}

// A dot doesn't cross a line feed, so a title broken over two lines is missed; the class [\S\s]
// takes in any character and finds it.
TEST(RegexObject, LazyGroupStopsAtLineFeed) {
    const std::string page = "<a href=\"u\">first line\nsecond line</a>";
    RegexObject regex;
    ASSERT_TRUE(regex.Create("<a href=\"u\">(.*?)</a>", page));
    EXPECT_EQ(regex.MatchCount(), 0);
    ASSERT_TRUE(regex.Create("<a href=\"u\">([\\S\\s]*?)</a>", page));
    ASSERT_EQ(regex.MatchCount(), 1);
    EXPECT_EQ(regex.SubMatch(1, 1), "first line\nsecond line");
}

TEST(RegexObject, DotMatchesCarriageReturn) {
    RegexObject regex;
    // Both "a\rb" and "a\nb" are candidates, but the line feed stops the dot in the second, which
    // leaves one match.
    ASSERT_TRUE(regex.Create("a(.)b", "a\rb a\nb"));
    ASSERT_EQ(regex.MatchCount(), 1);
    EXPECT_EQ(regex.SubMatch(1, 1), "\r");
}

TEST(RegexObject, CaseRules) {
    RegexObject regex;
    ASSERT_TRUE(regex.Create("<a href", "<A HREF=x>"));
    EXPECT_EQ(regex.MatchCount(), 1);
    // The third argument asks for exact case. It is off by default, which is why the lower-case
    // pattern above finds the upper-case tag.
    ASSERT_TRUE(regex.Create("<option value=\".*?\">(.*?)</option>", "<OPTION value=\"1\">x</OPTION>", true));
    EXPECT_EQ(regex.MatchCount(), 0);
    ASSERT_TRUE(regex.Create("<option value=\".*?\">(.*?)</option>", "<option value=\"1\">x</option>", true));
    EXPECT_EQ(regex.SubMatch(1, 1), "x");
    ASSERT_TRUE(regex.Create(Gbk("α"), Gbk("Α")));  // letters beyond ASCII too
    EXPECT_EQ(regex.MatchCount(), 1);
    ASSERT_TRUE(regex.Create(Gbk("α"), Gbk("Α"), true));
    EXPECT_EQ(regex.MatchCount(), 0);
}

TEST(RegexObject, ChineseGroupsComeBackAsTheSameBytes) {
    const std::string page =
        Gbk("<li><a href=\"/a/1\">第一篇：测试€</a></li><li><a href=\"/a/2\">第二篇</a></li>");
    RegexObject regex;
    ASSERT_TRUE(regex.Create("<li>[\\S\\s]*?<a[^>]*>(.*?)</a>", page));
    ASSERT_EQ(regex.MatchCount(), 2);
    EXPECT_EQ(Hex(regex.SubMatch(1, 1)), Hex(Gbk("第一篇：测试€")));
    EXPECT_EQ(Hex(regex.SubMatch(2, 1)), Hex(Gbk("第二篇")));
    // The dot must take one whole two-byte character; matching by single bytes would find nothing
    // here, as one byte is left over before the closing character.
    ASSERT_TRUE(regex.Create(Gbk("第(.)篇"), page));
    ASSERT_EQ(regex.MatchCount(), 2);
    EXPECT_EQ(Hex(regex.SubMatch(2, 1)), Hex(Gbk("二")));
}

// Groups are cut from the subject's own bytes where every character carries over, and converted
// back where it holds bytes that a trip through UTF-8 changes. Word lengths and a prefix of every
// length put group edges at every offset of the blocks the positions are counted in.
TEST(RegexObject, GroupsAreTheSubjectsCharactersAtEveryOffset) {
    const std::vector<std::string> pairsOnly = {Gbk("中文"),         "a",  Gbk("·"), Gbk("é字"),
                                                Gbk("标题：第一篇"), "<b>"};
    // The two lists run in parallel and must have the same length. They differ where a word is
    // malformed: the lone lead byte in "a\xD6" stands before a space, starts no character, and
    // comes back as the four-byte sequence of U+FFFD.
    struct Subject {
        std::vector<std::string> words;
        std::vector<std::string> expected;
    };
    const Subject subjects[] = {
        {pairsOnly, pairsOnly},
        {{Gbk("中"), "\x80", "\xFF", Gbk("字")}, {Gbk("中"), "\x80", "\xFF", Gbk("字")}},
        {{Gbk("中"), "a\xD6", Gbk("字")}, {Gbk("中"), Gbk("a\uFFFD"), Gbk("字")}},
        {{Gbk("中"), Gbk("😀"), Gbk("𠀀字"), "a"}, {Gbk("中"), Gbk("😀"), Gbk("𠀀字"), "a"}},
        {{Gbk("中"), Gbk("✓•"), Gbk("한국어"), Gbk("ä")}, {Gbk("中"), Gbk("✓•"), Gbk("한국어"), Gbk("ä")}},
    };
    for (const Subject& subject : subjects) {
        for (size_t prefix = 0; prefix < 40; ++prefix) {
            // Odd prefixes also get a two-byte character, so byte offsets and character offsets
            // already differ before the first word.
            std::string text = std::string(prefix, 'x') + (prefix % 2 == 1 ? Gbk("中") : "");
            for (int repeat = 0; repeat < 3; ++repeat)
                for (const std::string& word : subject.words) text += " " + word;
            RegexObject regex;
            // Each word follows a space and holds none itself, so one word is one match and the
            // prefix is never matched. Six words repeated three times give 18 matches.
            ASSERT_TRUE(regex.Create(" ([^ ]+)", text));
            ASSERT_EQ(regex.MatchCount(), static_cast<int>(3 * subject.words.size()));
            for (int n = 1; n <= regex.MatchCount(); ++n) {
                // Match numbers start at 1 and the words repeat: with six words, match 8 gives
                // index 7 % 6 = 1, the second word.
                const std::string& word =
                    subject.expected[static_cast<size_t>(n - 1) % subject.expected.size()];
                ASSERT_EQ(Hex(regex.SubMatch(n, 1)), Hex(word)) << prefix << " " << n;
                ASSERT_EQ(Hex(regex.MatchText(n)), Hex(" " + word)) << prefix << " " << n;
            }
        }
    }
}

// One conversion of the page serves both patterns of a press.
TEST(RegexObject, PatternsShareOneSubject) {
    const std::string page = Gbk("<a href=\"/1\">第一篇</a><a href=\"/2\">第二篇</a>");
    const RegexSubject subject(page);
    RegexObject titles;
    RegexObject addresses;
    // The results of this search are read after the next one has used the same subject, so a
    // search must not disturb what another object found in it.
    ASSERT_TRUE(titles.Create("<a[^>]*>(.*?)</a>", subject));
    ASSERT_TRUE(addresses.Create("<a href=\"(.*?)\"", subject));
    ASSERT_EQ(titles.MatchCount(), 2);
    ASSERT_EQ(addresses.MatchCount(), 2);
    EXPECT_EQ(Hex(titles.SubMatch(2, 1)), Hex(Gbk("第二篇")));
    EXPECT_EQ(addresses.SubMatch(2, 1), "/2");
    EXPECT_EQ(Hex(titles.ReplaceMatches("[$1]")), Hex(Gbk("[第一篇][第二篇]")));
    RegexObject alone;
    ASSERT_TRUE(alone.Create("<a[^>]*>(.*?)</a>", page));
    EXPECT_EQ(alone.SubMatch(1, 1), titles.SubMatch(1, 1));
}

TEST(RegexObject, CharacterSetSniffingPattern) {
    RegexObject regex;
    // The optional non-word character steps over an opening quote. In the second subject a line
    // feed separates "meta" from "charset", which .+? can't cross.
    ASSERT_TRUE(
        regex.Create("<meta.+?charset=[^\\w]?([-\\w]+)",
                     "<html><META http-equiv=\"Content-Type\" content=\"text/html; charset=GB2312\">"));
    EXPECT_EQ(regex.SubMatch(1, 1), "GB2312");
    ASSERT_TRUE(regex.Create("<meta.+?charset=[^\\w]?([-\\w]+)", "<meta\ncharset=\"utf-8\">"));
    EXPECT_EQ(regex.MatchCount(), 0);
}

TEST(RegexObject, MultiLineAnchorsAcceptCrLf) {
    RegexObject regex;
    // With multi-line on, as by default, $ also matches before a CR LF pair and the group leaves
    // out the carriage return. The fourth argument turns this off, and ^ and $ then hold at the
    // ends of the subject.
    ASSERT_TRUE(regex.Create("^(\\w+)$", "one\r\ntwo\r\nthree"));
    ASSERT_EQ(regex.MatchCount(), 3);
    EXPECT_EQ(regex.SubMatch(2, 1), "two");
    ASSERT_TRUE(regex.Create("^(\\w+)$", "one\r\ntwo\r\nthree", false, false));
    EXPECT_EQ(regex.MatchCount(), 0);
    ASSERT_TRUE(regex.Create("^(\\w+)", "one\ntwo", false, false));
    ASSERT_EQ(regex.MatchCount(), 1);
    EXPECT_EQ(regex.SubMatch(1, 1), "one");
    ASSERT_TRUE(regex.Create("(\\w+)$", "one\ntwo\n", false, false));
    EXPECT_EQ(regex.MatchCount(), 0) << "without multi-line, $ is the very end only";
}

// With the fifth argument false the search stops after one match, and ReplaceMatches is bound by
// that too: the later digits stay.
TEST(RegexObject, NonGlobalTakesFirstMatch) {
    RegexObject regex;
    ASSERT_TRUE(regex.Create("(\\d)", "1 2 3", false, true, false));
    ASSERT_EQ(regex.MatchCount(), 1);
    EXPECT_EQ(regex.SubMatch(1, 1), "1");
    EXPECT_EQ(regex.ReplaceMatches("<$1>"), "<1> 2 3");
}

// The name becomes part of the test's name, so it must be unique within the suite and made of
// ASCII letters and digits.
struct EmptyMatchCase {
    const char* name;
    std::string pattern;
    std::string subject;
    int count;
};

class EmptyMatches : public ::testing::TestWithParam<EmptyMatchCase> {};

// After an empty match the search must step on by a whole character, or it would find the same
// place forever. For x* over "abc" that gives offsets 0, 1, 2 and the end, 4 in all. For a* over
// "baac" the matches are empty, "aa", empty before "c", and empty at the end.
TEST_P(EmptyMatches, MoveOnByOneCharacter) {
    RegexObject regex;
    ASSERT_TRUE(regex.Create(GetParam().pattern, GetParam().subject));
    EXPECT_EQ(regex.MatchCount(), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Global, EmptyMatches,
                         ::testing::Values(EmptyMatchCase{"StarOverOtherText", "x*", "abc", 4},
                                           EmptyMatchCase{"LazyStarNeverTakesMore", "a*?", "aaa", 4},
                                           EmptyMatchCase{"WordBoundaries", "\\b", "ab cd", 4},
                                           EmptyMatchCase{"ChineseCharacters", "x*", "\xD6\xD0\xCE\xC4", 3},
                                           EmptyMatchCase{"FourByteCharacters", "x*", Gbk("😀✓"), 3},
                                           EmptyMatchCase{"EmptySubject", "x*", "", 1},
                                           EmptyMatchCase{"MixedEmptyAndNot", "a*", "baac", 4}),
                         [](const auto& instance) { return std::string(instance.param.name); });

struct ReplaceCase {
    const char* name;
    std::string pattern;
    std::string subject;
    std::string replacement;
    std::string expected;
};

class ReplaceCases : public ::testing::TestWithParam<ReplaceCase> {};

// Text outside the matches must be carried over unchanged, so the expected value is the whole
// subject after replacement.
TEST_P(ReplaceCases, ReplacesAllMatches) {
    RegexObject regex;
    ASSERT_TRUE(regex.Create(GetParam().pattern, GetParam().subject));
    EXPECT_EQ(regex.ReplaceMatches(GetParam().replacement), GetParam().expected);
}

// A reference to a group that doesn't exist stays as written, while a group that exists but took
// no part gives nothing. With one group, "$10" reads as $1 followed by "0". For "axb", "$`|$'"
// puts "a|b" in place of the x, giving "aa|bb".
INSTANTIATE_TEST_SUITE_P(
    Replacement, ReplaceCases,
    ::testing::Values(ReplaceCase{"Groups", "(\\w+)@(\\w+)", "a@b c@d", "$2 at $1", "b at a d at c"},
                      ReplaceCase{"WholeMatch", "\\d+", "a1b22", "[$&]", "a[1]b[22]"},
                      ReplaceCase{"Dollar", "x", "axb", "$$", "a$b"},
                      ReplaceCase{"BeforeAndAfter", "x", "axb", "$`|$'", "aa|bb"},
                      ReplaceCase{"MissingGroupStaysLiteral", "(a)", "a", "$2$0$", "$2$0$"},
                      ReplaceCase{"TwoDigitGroupOnlyWhenItExists", "(a)", "a", "$10", "a0"},
                      ReplaceCase{"UnsetGroupIsEmpty", "(a)|(b)", "b", "[$1]", "[]"},
                      ReplaceCase{"NoMatchKeepsSubject", "z", "abc", "y", "abc"},
                      ReplaceCase{"Chinese", "\xD6\xD0", "\xD6\xD0\xCE\xC4", "\xD3\xA2", "\xD3\xA2\xCE\xC4"},
                      ReplaceCase{"FourByteCharacters", Gbk("•"), Gbk("a•b😀"), Gbk("✓"), Gbk("a✓b😀")}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Reaching the limit makes Create return false, unlike a search that simply finds nothing, and
// leaves no partial matches.
TEST(RegexObject, RunawayPatternHitsTheLimit) {
    RegexObject regex;
    // The "y" at the end is there, so the engine must try every way to split the run of x.
    EXPECT_FALSE(regex.Create("(x+x+)+y", std::string(40, 'x') + "zy"));
    EXPECT_EQ(regex.MatchCount(), 0);
    EXPECT_EQ(regex.SubMatch(1, 1), "");
    // The object stays usable.
    EXPECT_TRUE(regex.Create("(x+)", "xx"));
    EXPECT_EQ(regex.SubMatch(1, 1), "xx");
}

TEST(RegexObject, DeeplyRepeatedGroupOnLargeText) {
    RegexObject regex;
    // The group repeats 200000 times in one match, so the engine must not run out of room for its
    // repetitions and report a failure.
    const std::string page = std::string(200000, 'a') + "b";
    ASSERT_TRUE(regex.Create("(?:a|c)+b", page));
    EXPECT_EQ(regex.MatchCount(), 1);
}

TEST(RegexObject, NothingAfterZeroByte) {
    RegexObject regex;
    // The length is given because a plain literal would end at the zero byte. The "b" behind that
    // byte isn't found, so the count is 1, not 2.
    ASSERT_TRUE(regex.Create("b", std::string("ab\0b", 4)));
    EXPECT_EQ(regex.MatchCount(), 1);
}

}  // namespace
}  // namespace text
