/*
 * Compares HtmlToText with the text a browser would show, from references and blanks to blocks,
 * tables and hidden elements. Table cases are written in UTF-8, converted to program text for the
 * call and converted back for the comparison. Further tests hold the quick way for fragments
 * without markup to the parser's answer, and cover references beyond Unicode, zero bytes and bytes
 * that form no character.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "text/HtmlToText.h"
#include "text/NumericReferences.h"

namespace text {
namespace {

using test::Gbk;

struct HtmlCase {
    const char* name;
    std::string html;  // UTF-8, turned into program text
    std::string text;  // UTF-8
};

// Serves two tables, one for ordinary fragments and one for hidden content. The second follows CSS
// in choosing among several display declarations: the later one wins unless an earlier one is
// marked important, and an invalid value such as "1px" leaves the earlier one in force.
class HtmlToTextCases : public ::testing::TestWithParam<HtmlCase> {};

// Converting the answer back lets the table hold characters outside the old code page, such as
// "😀", and keeps failure messages readable.
TEST_P(HtmlToTextCases, RendersAsBrowserText) {
    EXPECT_EQ(Cp936ToUtf8(HtmlToText(Gbk(GetParam().html))), GetParam().text);
}

// Runs of blanks shrink to one space even across tags: "<b>bold </b> <i> it</i>" gives "bold it".
// A div or list item starts a new line, while paragraphs leave an empty line between them, and no
// breaks remain at either end. Cells of a row are joined by a tab. In ReferencesBeyondUnicode,
// 4294967361 is 2 to the power of 32 plus 65, so cut to 32 bits it would read as "A"; it has to
// become U+FFFD, while "&#0000065;" really is "A".
INSTANTIATE_TEST_SUITE_P(
    Fragments, HtmlToTextCases,
    ::testing::Values(
        HtmlCase{"AmpersandAndLineBreak", "Tom &amp; Jerry<br>next", "Tom & Jerry\r\nnext"},
        HtmlCase{"Empty", "", ""}, HtmlCase{"PlainTitle", "中文标题", "中文标题"},
        HtmlCase{"CharacterReferences", "&lt;b&gt; &quot;q&quot; &#20013;&#x6587; &euro;",
                 "<b> \"q\" 中文 €"},
        HtmlCase{"NoBreakSpaceIsSpace", "标题&nbsp;一", "标题 一"},
        // The parser reads a reference's value in 32 bits: these came out as "A" and as nothing up to
        // the next tag.
        HtmlCase{"ReferencesBeyondUnicode",
                 "x&#4294967361;y &#5055500000000000000abc<b>d</b> &#X110000g &#0000065; &#x0010FFFF;",
                 "x\uFFFDy \uFFFDabcd \uFFFDg A \U0010FFFF"},
        HtmlCase{"WhitespaceCollapsed", "  lots \t of\r\n  space  ", "lots of space"},
        HtmlCase{"SpaceAcrossInlineElements", "<b>bold </b> <i> it</i>", "bold it"},
        HtmlCase{"Paragraphs", "<p>one</p><p>two</p>", "one\r\n\r\ntwo"},
        HtmlCase{"NestedBlocks", "<div>a<div>b</div>c</div>", "a\r\nb\r\nc"},
        HtmlCase{"NoBreaksAtEdges", "<div><div> x </div></div>", "x"},
        HtmlCase{"ListItems", "<ul><li>x</li> <li>y</li></ul>", "x\r\ny"},
        HtmlCase{"Headings", "<h1>T</h1>body", "T\r\nbody"},
        HtmlCase{"TwoLineBreakTags", "a<br><br>b", "a\r\n\r\nb"},
        HtmlCase{"TableCells", "<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table>",
                 "1\t2\r\n3"},
        HtmlCase{"ScriptAndStyleHidden", "<script>var x = '<b>';</script>title<style>p { }</style>", "title"},
        HtmlCase{"HeadAndTitleHidden", "<title>t</title><noscript>n</noscript>body", "body"},
        HtmlCase{"CommentHidden", "<!-- c -->x", "x"},
        HtmlCase{"PreformattedKeepsSpaces", "<pre>a  b\n c</pre>", "a  b\r\n c"},
        HtmlCase{"PreformattedCrLfIsOneBreak", "<pre>a\r\nb</pre>after", "a\r\nb\r\nafter"},
        HtmlCase{"ManyCellsInOneRow", "<table><tr><td>a</td><td> b </td><td>c</td></tr></table>", "a\tb\tc"},
        HtmlCase{"UnclosedTags", "<b>x<i>y", "xy"}, HtmlCase{"StrayLessThan", "a < b", "a < b"},
        HtmlCase{"ReferenceBeyondFirstPlane", "&#x1F600;!", "😀!"},
        HtmlCase{"FourByteCharacters", "<b>✓</b> 😀 한", "✓ 😀 한"},
        HtmlCase{"LinkTitle", "<a href=\"/x\" title=\"t\"><em>新</em>闻</a>", "新闻"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// What a browser's innerText leaves out.
INSTANTIATE_TEST_SUITE_P(
    Hidden, HtmlToTextCases,
    ::testing::Values(
        HtmlCase{"InlineDisplayNone", "第一篇<font style=\"display:none;\">www.example.com 原创</font>：标题",
                 "第一篇：标题"},
        HtmlCase{"DisplayNoneAnyCaseAndSpacing", "a<span style=\" COLOR:red ;Display :\tNONE \">x</span>b",
                 "ab"},
        HtmlCase{"DisplayNoneAmongOthers", "<span style=\"color:red;display:none;font-size:12px\">x</span>y",
                 "y"},
        HtmlCase{"DisplayNoneImportant", "<b style=\"display: none ! important\">x</b>y", "y"},
        HtmlCase{"DisplayNoneWithComment", "<b style=\"display:/* a;b */none\">x</b>y", "y"},
        HtmlCase{"LaterDisplayWins", "<b style=\"display:none;display:inline\">x</b>", "x"},
        HtmlCase{"ImportantDisplayWins", "<b style=\"display:none!important;display:inline\">x</b>", ""},
        HtmlCase{"InvalidDisplayChangesNothing", "<b style=\"display:none;display:1px\">x</b>y", "y"},
        HtmlCase{"OtherDisplayShown", "<b style=\"display:inline-block\">x</b>", "x"},
        HtmlCase{"NoneOfAnotherProperty", "<b style=\"font-family:none;x-display:none\">x</b>", "x"},
        HtmlCase{"SemicolonInQuotes", "<b style=\"font-family:'a;display:none'\">x</b>", "x"},
        HtmlCase{"HiddenAttribute", "a<span hidden>x</span>b", "ab"},
        HtmlCase{"HiddenBlockGivesNoBreak", "<div>a</div><div HIDDEN=\"\">b</div><div>c</div>", "a\r\nc"},
        HtmlCase{"HiddenHoldsItsBlocks", "<div style=\"display:none\"><p>a</p></div>b", "b"},
        HtmlCase{
            "HiddenTableRow",
            "<table><tr><td>1</td></tr><tr style=\"display:none\"><td>2</td></tr><tr hidden><td>3</td></tr>"
            "<tr><td>4</td></tr></table>",
            "1\r\n4"},
        HtmlCase{
            "HiddenCell",
            "<table><tr><td hidden>1</td><td>2</td><td style=\"display:none\">3</td><td>4</td></tr></table>",
            "2\t4"},
        HtmlCase{"ClosedDetailsShowsSummary", "<details><summary>概要</summary>正文</details>后",
                 "概要\r\n后"},
        HtmlCase{"ClosedDetailsOnlyFirstSummary",
                 "<details>x<summary>a</summary><summary>b</summary>y</details>", "a"},
        HtmlCase{"ClosedDetailsWithoutSummary", "x<details><p>body</p></details>", "x"},
        HtmlCase{"OpenDetailsShowsAll", "<details open><summary>a</summary>b</details>", "a\r\nb"},
        HtmlCase{
            "MediaFallback",
            "<video>no video</video><audio><p>no audio</p></audio><object>obj</object><canvas>cv</canvas>ok",
            "ok"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Fragments without markup take a quicker way than the parser, and both must agree.
class WithoutMarkup : public ::testing::TestWithParam<std::string> {};

// ParsedFragmentText is the parser's way called directly, whereas HtmlToText may take the
// shortcut. The parameter is used as raw program text with no conversion from UTF-8, which lets
// the table contain broken byte sequences.
TEST_P(WithoutMarkup, SameAsThroughTheParser) {
    EXPECT_EQ(test::Hex(HtmlToText(GetParam())), test::Hex(detail::ParsedFragmentText(GetParam())));
}

// The cases gather what a shortcut easily gets wrong: references with no semicolon, no digits or
// unusual case, values that are no character (zero, the surrogate D800, and 1114112, one past the
// last code point), and lone lead bytes. "\xD6" is split from "0" because the escape would
// otherwise take the digit as well.
INSTANTIATE_TEST_SUITE_P(Fragments, WithoutMarkup,
                         ::testing::Values("a&nbsp; b", " x &amp;  y ", "&#32;a&#10;b&#x9;",
                                           "&lt;&gt;&quot;&apos;", "&hellip;&mdash;&ldquo;", "&AMP;&Amp;",
                                           "&#x80;&#150;", "&#0;&#xD800;&#1114112;&#99999999999;",
                                           "&#4294967361;&#5055500000000000000abc", "a & b", "a &b c",
                                           "&copy &copy;", "&#65", "&#;&#x;", "&", "x&", "\xD6",
                                           "\xD6"
                                           "0\xD6\xD0",
                                           "\x80\xFF", "\xA1\xA1 \xA1\xA1", "\r\n\t a \f"));

// A false result means that nothing had to be replaced, so the caller can go on with the original
// string.
TEST(HtmlToText, FragmentsWithoutReferencesBeyondUnicodeAreLeftAsTheyAre) {
    // 1114111 is 0x10FFFF, the last code point, and so still allowed. The reference with many
    // zeros has the value 65: the number of digits alone must not decide that a reference is too
    // large.
    for (const char* html : {"", "&#1114111;", "&#x10FFFF", "&#;&#x;&#xg", "a&b", "&#00000000000065;"})
        EXPECT_FALSE(detail::ReplaceReferencesBeyondUnicode(html)) << html;
}

TEST(HtmlToText, NothingAfterZeroByte) {
    // The explicit length of 7 carries the zero byte and the "c" into the string; a plain literal
    // would end at the zero.
    EXPECT_EQ(HtmlToText(std::string("a<b>b\0c", 7)), "ab");
}

// A byte that starts no character reads as U+FFFD, which program text now holds as it is.
TEST(HtmlToText, InvalidBytesBecomeReplacementCharacters) {
    // 0xD6 is a lead byte with nothing after it.
    EXPECT_EQ(HtmlToText("a\xD6"), Utf8ToCp936("a\uFFFD"));
    // 0x81 0x30 could begin a four-byte character, but "<" cannot continue it. Only 0x81 is
    // replaced: 0x30 stays as the digit "0", and the tag after it is still read as a tag.
    EXPECT_EQ(HtmlToText("a\x81\x30<b>x</b>"), Utf8ToCp936("a\uFFFD"
                                                           "0x"));
}

}  // namespace
}  // namespace text
