#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "text/HtmlToText.h"

namespace text {
namespace {

using test::Gbk;

struct HtmlCase {
    const char* name;
    std::string html;  // UTF-8, turned into program text
    std::string text;  // UTF-8
};

class HtmlToTextCases : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlToTextCases, RendersAsBrowserText) {
    EXPECT_EQ(Cp936ToUtf8(HtmlToText(Gbk(GetParam().html))), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Fragments, HtmlToTextCases,
    ::testing::Values(
        HtmlCase{"AmpersandAndLineBreak", "Tom &amp; Jerry<br>next", "Tom & Jerry\r\nnext"},
        HtmlCase{"Empty", "", ""}, HtmlCase{"PlainTitle", "中文标题", "中文标题"},
        HtmlCase{"CharacterReferences", "&lt;b&gt; &quot;q&quot; &#20013;&#x6587; &euro;",
                 "<b> \"q\" 中文 €"},
        HtmlCase{"NoBreakSpaceIsSpace", "标题&nbsp;一", "标题 一"},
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
        HtmlCase{"LackingCharacterIsMark", "&#x1F600;!", "?!"},
        HtmlCase{"LinkTitle", "<a href=\"/x\" title=\"t\"><em>新</em>闻</a>", "新闻"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fragments without markup take a quicker way than the parser; an empty element in front sends
// the same text through the parser, and both must agree.
class WithoutMarkup : public ::testing::TestWithParam<std::string> {};

TEST_P(WithoutMarkup, SameAsThroughTheParser) {
    EXPECT_EQ(test::Hex(HtmlToText(GetParam())), test::Hex(HtmlToText("<span></span>" + GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Fragments, WithoutMarkup,
                         ::testing::Values("a&nbsp; b", " x &amp;  y ", "&#32;a&#10;b&#x9;",
                                           "&lt;&gt;&quot;&apos;", "&hellip;&mdash;&ldquo;", "&AMP;&Amp;",
                                           "&#x80;&#150;", "&#0;&#xD800;&#1114112;&#99999999999;", "a & b",
                                           "a &b c", "&copy &copy;", "&#65", "&#;&#x;", "&", "x&", "\xD6",
                                           "\xD6"
                                           "0\xD6\xD0",
                                           "\x80\xFF", "\xA1\xA1 \xA1\xA1", "\r\n\t a \f"));

TEST(HtmlToText, NothingAfterZeroByte) {
    EXPECT_EQ(HtmlToText(std::string("a<b>b\0c", 7)), "ab");
}

TEST(HtmlToText, InvalidCp936BytesBecomeMarks) {
    EXPECT_EQ(HtmlToText("a\xD6"), "a?");
}

}  // namespace
}  // namespace text
