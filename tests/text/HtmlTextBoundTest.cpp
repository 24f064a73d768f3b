// The quick bound on shown text may say "not sure" as often as it likes, but never more than the
// parser's way shows.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "TextTestSupport.h"
#include "text/CharacterSize.h"
#include "text/HtmlTextBound.h"
#include "text/HtmlToText.h"

namespace text {
namespace {

using test::Gbk;

// Characters of HtmlToText's answer other than blanks.
std::size_t ShownCharacters(std::string_view html) {
    // Goes through HtmlToText, so the count rests on what is really shown and not on the bound
    // being tested.
    const std::string shown = HtmlToText(html);
    std::size_t count = 0;
    for (std::size_t i = 0; i < shown.size();) {
        // Steps by whole characters so that a second byte is never counted by itself: "中文" is four
        // bytes of program text but adds two.
        const std::size_t size = CharacterSize(shown, i);
        // The cast matters where char is signed: a single byte such as 0x80, the euro sign, would
        // otherwise be negative and be missed. Single bytes up to the space are skipped, which
        // covers the tabs and line breaks HtmlToText puts between cells and blocks.
        if (size > 1 || static_cast<unsigned char>(shown[i]) > ' ') ++count;
        i += size;
    }
    return count;
}

struct BoundCase {
    const char* name;
    std::string html;  // UTF-8, turned into program text
    std::size_t characters;
    // False means only that the bound makes no promise; the parser may still show enough
    // characters, as it does for "abc" after a style element.
    bool sure;
};

class ShowsAtLeastCases : public ::testing::TestWithParam<BoundCase> {};

// The exact answer is pinned both ways, so a bound that becomes more cautious or more daring fails
// here. The parser is consulted only for sure answers, because an unsure one claims nothing that
// could be compared.
TEST_P(ShowsAtLeastCases, SureOnlyOfWhatTheParserShows) {
    const BoundCase& c = GetParam();
    const std::string html = Gbk(c.html);
    EXPECT_EQ(ShowsAtLeast(html, c.characters), c.sure);
    if (c.sure) {
        EXPECT_GE(ShownCharacters(html), c.characters);
    }
}

// References and a stray "<" are left out of the count although the parser shows them:
// "&amp;&lt;&#20013;&nbsp;ab" shows five characters, yet only "ab" counts, so 3 is not sure. The
// names ending in Stops mark places where counting ends and what came before still holds:
// "abc<script>" is sure of 3, "<style>p{}</style>abc" is not. In ParagraphsAndImages the four
// characters come from the two paragraphs; the alt text adds nothing. The last case passes a
// length so that its zero byte survives, and only "ab" before it counts.
INSTANTIATE_TEST_SUITE_P(
    Fragments, ShowsAtLeastCases,
    ::testing::Values(BoundCase{"PlainText", "abcdef", 6, true}, BoundCase{"TooShort", "abcde", 6, false},
                      BoundCase{"Empty", "", 1, false}, BoundCase{"NothingWanted", "", 0, true},
                      BoundCase{"ChineseCharactersCountOnce", "中文标题", 4, true},
                      BoundCase{"ChineseNotAsBytes", "中文", 3, false},
                      BoundCase{"BlanksNotCounted", " a \r\n\t b ", 3, false},
                      BoundCase{"ParagraphsAndImages",
                                "<p><img src=\"/a.png\" alt=\"图\"></p>\r\n<p>一二三</p><p>四", 4, true},
                      BoundCase{"TagsNotCounted", "<b>ab</b><i class=x>cd</i>", 4, true},
                      BoundCase{"ReferencesNotCounted", "&amp;&lt;&#20013;&nbsp;ab", 3, false},
                      BoundCase{"QuotedGreaterThan", "<a title=\"x>yz\" href='>>'>ab</a>", 3, false},
                      BoundCase{"CommentSkipped", "<!-- abc -->de", 3, false},
                      BoundCase{"ShortComment", "<!-->abc", 3, true},
                      BoundCase{"DeclarationSkipped", "<!DOCTYPE html><?xml x?>abc", 3, true},
                      BoundCase{"StrayLessThanNotCounted", "a < b", 3, false},
                      BoundCase{"TextBeforeAScriptCounts", "abc<script>x</script>", 3, true},
                      BoundCase{"ScriptStops", "<script>abcdef</script>", 3, false},
                      BoundCase{"UpperCaseScriptStops", "<SCRIPT>abcdef</SCRIPT>", 3, false},
                      BoundCase{"StyleStops", "<style>p{}</style>abc", 3, false},
                      BoundCase{"HiddenAttributeStops", "<div HIDDEN>abc</div>", 3, false},
                      BoundCase{"DisplayNoneStops", "<font style=\"Display: NONE\">abc</font>", 3, false},
                      BoundCase{"ReferenceInStyleStops", "<span style=\"color&#58;red\">abc</span>", 3,
                                false},
                      BoundCase{"VisibleStyleCounts", "<span style=\"color:red\">abc</span>", 3, true},
                      BoundCase{"ClosedDetailsStops", "<details><summary>s</summary>abc</details>", 3, false},
                      BoundCase{"TemplateStops", "<template>abc</template>", 3, false},
                      BoundCase{"SvgStops", "<svg><text>abc</text></svg>", 3, false},
                      BoundCase{"EndOfBodyStops", "a</body>bc", 3, false},
                      BoundCase{"UnclosedCommentStops", "<!-- abc", 3, false},
                      BoundCase{"UnclosedTagStops", "<p title=\"abc", 3, false},
                      BoundCase{"OddAttributeStops", "<p a\"b=c>abc", 3, false},
                      BoundCase{"TextInATableCounts", "<table><tr><td>ab</td></tr></table>c", 3, true},
                      BoundCase{"NothingAfterZeroByte", std::string("ab\0cd", 5), 3, false}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Tries every two-byte combination with a lead from 0x81 to 0xFE and a trail from 0x40 to 0xFE,
// 126 times 191 or 24066 in all, including ones that are no valid character. Where the bound is
// sure of one character, the parser must show exactly one: none would break the promise, and two
// would mean that the bytes were read separately.
TEST(ShowsAtLeast, EveryPairShowsACharacter) {
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            if (ShowsAtLeast(pair, 1)) {
                ASSERT_EQ(ShownCharacters(pair), 1u) << test::Hex(pair);
            }
        }
    }
}

// Fragments pieced together from what trips parsers up: wherever the bound is sure, the parser's way
// shows at least as much.
TEST(ShowsAtLeast, NeverMoreThanTheParserShows) {
    // The size has to match the list: with fewer strings than 44 the rest would silently be empty
    // pieces. Several entries are deliberately incomplete, such as "<!--", "<?" and a single quote
    // mark, so that joining them at random opens comments, tags and attributes that may never
    // close.
    const std::array<std::string, 44> pieces = {"ab",
                                                "中文",
                                                " ",
                                                "\r\n",
                                                "<p>",
                                                "</p>",
                                                "<b>",
                                                "</b>",
                                                "<a href=x>",
                                                "</a>",
                                                "<div>",
                                                "</div>",
                                                "<table>",
                                                "<tr>",
                                                "<td>",
                                                "</table>",
                                                "<br/>",
                                                "<img src=\"a>b\">",
                                                "<!--",
                                                "-->",
                                                "<!x>",
                                                "<?",
                                                ">",
                                                "<",
                                                "&amp;",
                                                "&nbsp;",
                                                "&",
                                                "\"",
                                                "'",
                                                "=",
                                                "<script>",
                                                "</script>",
                                                "<style>",
                                                "<textarea>",
                                                "<title>",
                                                "<div hidden>",
                                                "<span style=\"display:none\">",
                                                "<details>",
                                                "<xmp>",
                                                "<select>",
                                                "<svg>",
                                                "</body>",
                                                "<noscript>",
                                                "<template>"};
    // The fixed seed repeats the same fragments on every run with the same standard library.
    // Another library may produce others, since the standard does not fix how its distributions
    // draw their numbers.
    std::mt19937 random(25);
    // Both ends of the distribution are included, hence the size minus one.
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 24);
    int sure = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string html;
        for (int n = length(random); n > 0; --n) html += pieces[piece(random)];
        // Converted once the pieces are joined, so that the bound and the parser both read the
        // same program text.
        html = Gbk(html);
        // Three thresholds for one fragment, so a round can add up to three sure answers.
        for (std::size_t wanted : {1, 3, 6}) {
            // An unsure answer is allowed for any fragment, so it is passed over and not counted.
            if (!ShowsAtLeast(html, wanted)) continue;
            ++sure;
            // Stops at the first broken promise and prints the fragment as UTF-8, ready to be
            // copied into the table above.
            ASSERT_GE(ShownCharacters(html), wanted) << Cp936ToUtf8(html);
        }
    }
    // The pieces give sure answers often enough for the check to mean something.
    EXPECT_GT(sure, 5000);
}

}  // namespace
}  // namespace text
