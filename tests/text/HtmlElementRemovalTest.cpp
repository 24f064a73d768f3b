// Kinds of element cut out of a fragment by the byte ranges of their tags: everything else stays
// exactly as written, quoting, entities, line ends and cp936 text included.
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "text/HtmlElementRemoval.h"

namespace text {
namespace {

using test::Gbk;

struct RemovalCase {
    const char* name;
    RemovedElements removed;
    std::string_view html;      // UTF-8, converted to program text
    std::string_view expected;  // UTF-8
};

const RemovedElements kScripts{.scriptsAndStyles = true};
const RemovedElements kIframes{.iframes = true};
const RemovedElements kForms{.forms = true};
const RemovedElements kLinks{.linkTags = true};
const RemovedElements kImages{.images = true};

const RemovalCase kCases[] = {
    {"ScriptStyleAndNoscriptGoWithWhatTheyHold", kScripts,
     "<p class=a>春天</p>\r\n<script>if (a<b) x='</p>';</script><style>p{}</style><noscript>开启</noscript>"
     "<P  ID='x'>&nbsp;秋</P>",
     "<p class=a>春天</p>\r\n<P  ID='x'>&nbsp;秋</P>"},
    {"AnUnclosedScriptTakesTheRest", kScripts, "<p>正文</p><script>var s = '<p>not text</p>'", "<p>正文</p>"},
    {"IframesGoWithTheirFallback", kIframes,
     "前<iframe src=\"ad.html\">旧浏览器</iframe>后<IFRAME SRC=x></IFRAME>尾", "前后尾"},
    {"FormsAndStrayFieldsGo", kForms,
     "<form action=/s><input name=q><button>搜</button></form>文<input type=text "
     "value=\"x\">字<select><option>1"
     "</select>。",
     "文字。"},
    {"LinksLeaveTheirText", kLinks,
     "看<a href=\"/x?a=1&amp;b=2\" target=_blank>这<b>里</b></a>和<A HREF=y>那</A>", "看这<b>里</b>和那"},
    {"ALinkWithoutEndTagLeavesEverythingButItsTag", kLinks, "<a href=x>开头<p>段落</p>", "开头<p>段落</p>"},
    {"ImagesAloneGo", kImages, "<p>图<img src=\"a.png\" alt=\"图 一\">说明<img src=b.gif />。</p>",
     "<p>图说明。</p>"},
    {"OtherKindsStay", kImages, "<script>x()</script><a href=y>链</a><iframe></iframe>",
     "<script>x()</script><a href=y>链</a><iframe></iframe>"},
    {"NothingAskedChangesNothing", {}, "<script>x()</script><img src=a>", "<script>x()</script><img src=a>"},
    // The parser closes the <p> before the <table> and makes up elements of its own: nothing of
    // what it made up is in the text, so nothing of it is cut.
    {"ElementsTheParserMadeUpAreNoBytes", kScripts,
     "<p>一<table><tr><td>格</td></tr></table></p><script></script>",
     "<p>一<table><tr><td>格</td></tr></table></p>"},
    {"CommentsAndTextThatLookLikeTagsStay", kScripts, "<!-- <script>x</script> -->&lt;script&gt;真的",
     "<!-- <script>x</script> -->&lt;script&gt;真的"},
};

class HtmlElementRemovalTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(HtmlElementRemovalTest, CutsOnlyTheNamedElements) {
    const RemovalCase& c = GetParam();
    EXPECT_EQ(test::Hex(RemoveElements(Gbk(c.html), c.removed)), test::Hex(Gbk(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, HtmlElementRemovalTest, ::testing::ValuesIn(kCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(HtmlElementRemoval, KindsTogetherAndCp936TrailBytesThatLookLikeMarkup) {
    // "亅" and "乗" end in "]" and "\" style trail bytes; "佲" in "@": none of it is markup.
    const std::string html = Gbk("<div>亅乗佲<a href=a><img src=b>链</a><script>s()</script>尾</div>");
    const RemovedElements all{
        .scriptsAndStyles = true, .iframes = true, .forms = true, .linkTags = true, .images = true};
    EXPECT_EQ(test::Hex(RemoveElements(html, all)), test::Hex(Gbk("<div>亅乗佲链尾</div>")));
}

TEST(HtmlElementRemoval, TooDeepANestingComesBackUnchanged) {
    std::string html;
    for (int i = 0; i < 2000; ++i) html += "<div>";
    html += "<script>x()</script>";
    EXPECT_EQ(RemoveElements(html, {.scriptsAndStyles = true}), html);
}

}  // namespace
}  // namespace text
