// The classic script dialect of patterns, as the translator to PCRE2 must keep it: each case says
// what the first match is (or that there is none), or that the pattern is rejected.

#include <gtest/gtest.h>

#include <optional>

#include "TextTestSupport.h"
#include "text/RegexObject.h"

namespace text {
namespace {

using test::Hex;

// Pattern, subject and expected match are all program text, so Chinese characters appear as their
// cp936 bytes or go through Utf8ToCp936.
struct DialectCase {
    const char* name;
    std::string pattern;
    std::string subject;
    std::optional<std::string> firstMatch;  // nullopt: no match
};

// Shared by the tables for classes, escapes and quantifiers, whose case names need to be unique
// only within their own table.
class DialectCases : public ::testing::TestWithParam<DialectCase> {};

TEST_P(DialectCases, FirstMatch) {
    const DialectCase& c = GetParam();
    RegexObject regex;
    // A pattern that is rejected ends the case here; otherwise the checks below would look at an
    // object with no matches and could pass a case that expects none.
    ASSERT_TRUE(regex.Create(c.pattern, c.subject, true)) << c.pattern;
    if (c.firstMatch) {
        // Matches are numbered from 1, so at least one must exist before the first is read.
        ASSERT_GE(regex.MatchCount(), 1) << c.pattern;
        EXPECT_EQ(Hex(regex.MatchText(1)), Hex(*c.firstMatch)) << c.pattern;
    } else {
        EXPECT_EQ(regex.MatchCount(), 0) << c.pattern << " matched " << regex.MatchText(1);
    }
}

// A class ends at its first closing bracket, even directly after the opening one. "[]a]" is
// therefore an empty class, which matches nothing, followed by "a]", and "[^]]" is any character
// followed by "]". For the same reason "[[:alpha:]]+" is a class of the characters "[:alph" and
// then one or more "]", which finds ":]" in "b:]". A hyphen beside a class escape such as "\w"
// stands for itself, since no range can start or end there. A parenthesis inside a class opens no
// group, so in "[(]\1" the "\1" is the character with code 1.
INSTANTIATE_TEST_SUITE_P(
    Classes, DialectCases,
    ::testing::Values(DialectCase{"HyphenNextToClassEscape", "[\\w-.]+", " a-b.c ", "a-b.c"},
                      DialectCase{"HyphenBeforeClassEscape", "[.-\\d]+", "x.-5x", ".-5"},
                      DialectCase{"TrailingHyphen", "[a-]+", "x-a-", "-a-"},
                      DialectCase{"BracketInsideIsLiteral", "[[]", "a[b", "["},
                      DialectCase{"NoPosixClasses", "[[:alpha:]]+", "b:]", ":]"},
                      DialectCase{"FirstBracketCloses", "[]a]", "a]", std::nullopt},
                      DialectCase{"NegatedEmptyMatchesAnything", "a[^]b", "a\nb", "a\nb"},
                      DialectCase{"Range", "[a-c]+", "xabcd", "abc"},
                      DialectCase{"ChineseRange", "[\\u4e00-\\u9fa5]+",
                                  "ab\xD6\xD0\xCE\xC4"
                                  "c",
                                  "\xD6\xD0\xCE\xC4"},
                      DialectCase{"NegatedClassTakesLineFeed", "a[^x]b", "a\nb", "a\nb"},
                      DialectCase{"BackspaceInClass", "[\\b]", "a\bb", "\b"},
                      DialectCase{"EscapedBracketInClass", "[\\]x]+", "a]x]", "]x]"},
                      DialectCase{"CaretNotFirstIsLiteral", "[a^]+", "b^a", "^a"},
                      DialectCase{"NegatedEmptyThenBracket", "[^]]", "a]", "a]"},
                      DialectCase{"ParenInClassIsNoGroup", "[(]\\1", "(\x01", "(\x01"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// A number that names no group is read as octal: with one group, "\2" is the character 2 and "\12"
// is a line feed, while "\8" is just the digit. A reference to a group that has not matched yet
// succeeds with empty text, so "(a\1+)" finds only "a" in "aa". Letters PCRE2 gives a meaning,
// such as "\A", "\Q" and "\p", are plain letters here, and "\v" is the vertical tab alone, so
// "a\nb" is passed over. "\w", "\d", "\s" and "\b" know ASCII only: a full-width digit is no
// digit.
INSTANTIATE_TEST_SUITE_P(
    Escapes, DialectCases,
    ::testing::Values(DialectCase{"HexTwoDigits", "\\x41\\x4a", "AJ", "AJ"},
                      DialectCase{"HexTooShortIsLetter", "\\x4", "x4", "x4"},
                      DialectCase{"Unicode", "\\u4E2D", "\xD6\xD0", "\xD6\xD0"},
                      DialectCase{"UnicodeTooShortIsLetter", "\\u12", "u12", "u12"},
                      DialectCase{"UnknownLettersAreLetters", "\\A\\z\\h\\e\\q\\k\\p", "Azheqkp", "Azheqkp"},
                      DialectCase{"QuoteEscapeIsLetters", "\\Q.\\E", "QxE", "QxE"},
                      DialectCase{"PropertyEscapeIsLetters", "\\p{L}", "p{L}", "p{L}"},
                      DialectCase{"VerticalTabOnly", "a\\vb",
                                  "a\nb a\x0B"
                                  "b",
                                  "a\x0B"
                                  "b"},
                      DialectCase{"ControlLetter", "\\cJ", "a\nb", "\n"},
                      DialectCase{"ControlWithoutLetterIsBackslash", "\\c1", "\\c1", "\\c1"},
                      DialectCase{"SpaceIsAscii", "\\s", "\xA1\xA1", std::nullopt},
                      DialectCase{"WordIsAscii", "\\w+",
                                  "\xD6\xD0"
                                  "ab",
                                  "ab"},
                      DialectCase{"DigitIsAscii", "\\d", "\xA3\xB1", std::nullopt},
                      DialectCase{"BoundaryIsAscii", "\\bab",
                                  "\xD6\xD0"
                                  "ab",
                                  "ab"},
                      DialectCase{"Backreference", "(a)\\1", "aa", "aa"},
                      DialectCase{"ForwardReferenceMatchesEmpty", "\\1(a)", "a", "a"},
                      DialectCase{"RepeatedForwardReferenceMatchesEmpty", "\\1{2}(a)", "a", "a"},
                      DialectCase{"RepeatedReferenceInsideItsGroup", "(a\\1+)", "aa", "a"},
                      DialectCase{"RepeatedReferenceOfOtherBranch", "(a)|\\1+b", "b", "b"},
                      DialectCase{"RepeatedSetReference", "(a)\\1+", "aaab", "aaa"},
                      DialectCase{"MissingGroupIsOctal", "(a)\\2", "a\x02", "a\x02"},
                      DialectCase{"TwoDigitsBeyondGroupsIsOctal", "(a)\\12", "a\n", "a\n"},
                      DialectCase{"EightIsDigit", "\\8", "8", "8"},
                      DialectCase{"IdentityEscapes", "\\.\\*\\/\\-", ".*/-", ".*/-"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Braces that do not form a complete quantifier are ordinary text: "a{,3}" looks for those five
// characters, and "a{2" skips the first "a" of "aa{2". "#" and blanks are matched as written. The
// four-byte cases show that dots, classes and quantifiers work on characters: "한{2}" takes two
// whole characters out of three, where a byte-wise reading would repeat only the last byte of the
// first one.
INSTANTIATE_TEST_SUITE_P(Quantifiers, DialectCases,
                         ::testing::Values(DialectCase{"CommaFirstIsLiteral", "a{,3}", "aa{,3}", "a{,3}"},
                                           DialectCase{"WordInBracesIsLiteral", "{foo}", "x{foo}", "{foo}"},
                                           DialectCase{"UnclosedBraceIsLiteral", "a{2", "aa{2", "a{2"},
                                           DialectCase{"ClosingBraceAlone", "a}", "a}", "a}"},
                                           DialectCase{"ClosingBracketAlone", "a]", "a]", "a]"},
                                           DialectCase{"Exact", "a{2}", "aaa", "aa"},
                                           DialectCase{"AtLeast", "a{2,}", "aaa", "aaa"},
                                           DialectCase{"LazyRange", "a{1,3}?", "aaa", "a"},
                                           DialectCase{"LazyStarToEnd", "<b>.*?</b>", "<b>1</b><b>2</b>",
                                                       "<b>1</b>"},
                                           DialectCase{"Lookahead", "a(?=b)", "acab", "a"},
                                           DialectCase{"NegativeLookahead", "a(?!b)", "abac", "a"},
                                           DialectCase{"NonCapturing", "(?:ab)+", "ababx", "abab"},
                                           DialectCase{"DotIsNotLineFeed", "a.b", "a\nb", std::nullopt},
                                           DialectCase{"HashIsLiteral", "a #b", "a #b", "a #b"},
                                           // A four-byte character of program text is one character.
                                           DialectCase{"DotTakesFourByteCharacter", "<b>.</b>",
                                                       Utf8ToCp936("<b>😀</b>"), Utf8ToCp936("<b>😀</b>")},
                                           DialectCase{"ClassOfFourByteCharacters", Utf8ToCp936("[✓😀]+"),
                                                       Utf8ToCp936("a✓😀✓b"), Utf8ToCp936("✓😀✓")},
                                           DialectCase{"RepeatedFourByteCharacter", Utf8ToCp936("한{2}"),
                                                       Utf8ToCp936("한한한"), Utf8ToCp936("한한")}),
                         [](const auto& instance) { return std::string(instance.param.name); });

class RejectedPatterns : public ::testing::TestWithParam<const char*> {};

// Create has to report the failure through its result, and the object must then hold no matches,
// so a caller that only loops over the count does nothing.
TEST_P(RejectedPatterns, CreateFails) {
    RegexObject regex;
    // The subject contains text that several of these patterns would match if they got through,
    // such as "ab" for "(?<=a)b", so the zero count below does not come from an unsuitable
    // subject.
    EXPECT_FALSE(regex.Create(GetParam(), "aab ab a(b) <x>a</x>")) << GetParam();
    EXPECT_EQ(regex.MatchCount(), 0);
}

// Two groups are mixed here. Possessive quantifiers, inline options, named and atomic groups,
// lookbehind, branch reset and verbs such as "(*ACCEPT)" are valid in PCRE2 but not in this
// dialect, so the translator itself must refuse them; passed on unchanged they would compile. The
// others are broken or disallowed in the dialect: a quantifier with nothing to repeat, one applied
// to another quantifier or to "^" or "\b", a range that runs backwards as in "[b-a]", unbalanced
// brackets, and a backslash at the very end.
INSTANTIATE_TEST_SUITE_P(Pcre2OnlyAndBroken, RejectedPatterns,
                         ::testing::Values("a*+", "a++b", "a?+", "(?i)a", "(?P<x>a)", "(?<x>a)", "(?'x'a)",
                                           "(?#c)a", "(?>a)", "(?<=a)b", "(?<!a)b", "(?|a)", "(*ACCEPT)a",
                                           "(*UTF)a", "a**", "*a", "a|*b", "a{2}{3}", "^*", "\\b+", "[b-a]",
                                           "(a", "a)", "[a", "a\\", "{1}", "(?)"));

}  // namespace
}  // namespace text
