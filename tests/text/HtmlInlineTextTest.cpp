// The quick way through HtmlToText against the parser's way, over many generated fragments: inline
// elements well nested and not, attributes of every form, hidden ones, references, broken bytes,
// and what only the parser handles.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "text/HtmlInlineText.h"
#include "text/HtmlToText.h"

namespace text {
namespace {

using test::Gbk;
using test::Hex;

// Pieces are joined without separators, so neighbours can combine into something new. The lone
// lead byte D6 followed by "a" becomes one two-byte character, and "<" followed by "a" starts a
// tag. Several references lack their semicolon or name nothing, which makes what follows them
// matter.
const std::vector<std::string>& TextPieces() {
    static const std::vector<std::string> pieces = {
        "a",      "  ",     "\r\n",       "\t",       Gbk("中文"), Gbk("标题："),  "\xD6",       "x y",
        "&amp;",  "&nbsp;", "&#20013;",   "&#x4E2D;", "&lt;",      "&copy",        "&nosuch;",   "&",
        "&#150;", "<",      "< b",        "a<1",      "&#32;",     "\x80",         "\f",         Gbk("·"),
        "&#10;",  "\xFF",   "&hellip; x", "<9",       "\x0B",      "\x01\x1F\x7F", "&#11;&#127;"};
    return pieces;
}

// Markup the quick way reads, or must leave to the parser.
const std::vector<std::string>& TagPieces() {
    static const std::vector<std::string> pieces = {
        "<br>",
        "<br/>",
        "<BR >",
        "</br>",
        "<br hidden>",
        "<br style=\"display:none\">",
        "<img src=x alt=\"y\">",
        "<img src=\"a.png\"/>",
        "<wbr>",
        "<!-- c -->",
        "<!x>",
        "<?x>",
        "</>",
        "</ b>",
        "<b/>",
        "<div>",
        "</div>",
        "<p>",
        "<table><tr><td>",
        "</td><td>",
        "<details>",
        "<summary>",
        "<script>x</script>",
        "<x-y>",
        "<nobr>",
        "<b\xD6\xD0>",
        "<em",
        "<b class=\"x\"title=\"y\">",
        "<b =x>",
        "<b a=>",
        "<b a='x>",
        "<b a=x\"y>",
        "<span style=\"color:\xD6\xD0;display:none\">",
        "<span style=\"a&amp;b\">",
        "</em x>",
        "</b/>",
    };
    return pieces;
}

// Names in capitals and mixed case are included because HTML compares element names without regard
// to case.
const std::vector<std::string>& InlineNames() {
    static const std::vector<std::string> names = {"a",    "b",     "em",   "font", "span",   "strong", "i",
                                                   "u",    "small", "sub",  "sup",  "cite",   "q",      "EM",
                                                   "Font", "label", "time", "del",  "strike", "code"};
    return names;
}

// Covers double, single and missing quotes, bare names, and spaces around the equals sign. In the
// entry with two style attributes HTML keeps the first, so the element stays visible. The title
// with ">" inside its quotes must not end the tag early. In the pairs of display declarations the
// later one wins, unless the earlier is marked important.
const std::vector<std::string>& Attributes() {
    static const std::vector<std::string> attributes = {
        "",
        " href=\"/x?a=1&amp;b=2\"",
        " href='y'",
        " href=z",
        " color=red",
        " style=\"display:none\"",
        " STYLE = \"DISPLAY : none ; color:red\"",
        " style='display:none;display:inline'",
        " style=\"display:none !important;display:inline\"",
        " style=\"color:red\"",
        " style=display:none",
        " style=x style=\"display:none\"",
        " hidden",
        " HIDDEN=\"\"",
        " title=\"a>b\"",
        " class=t\tid=u",
        " data-x",
    };
    return attributes;
}

// Builds one random fragment in up to 12 steps, remembering in open the elements not yet closed.
// Of the steps, 40% add text and 21% (35% of the remaining 60%) open an inline element. With an
// element open, about 27% write an end tag and about 5% a piece from TagPieces; with none open,
// about 16% write such a piece. The other steps add nothing, so a fragment can be empty.
std::string Fragment(std::mt19937& random) {
    auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    // Draws 0 to 99, so chance(40) holds for the 40 values 0 to 39.
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    std::string fragment;
    std::vector<std::string> open;
    const int pieces = std::uniform_int_distribution<int>(1, 12)(random);
    for (int n = 0; n < pieces; ++n) {
        if (chance(40)) {
            fragment += pick(TextPieces());
        } else if (chance(35)) {
            const std::string name = pick(InlineNames());
            fragment += "<" + name + pick(Attributes()) + ">";
            open.push_back(name);
        } else if (!open.empty() && chance(70)) {
            // Mostly the element opened last, sometimes another one.
            const std::string name = chance(85) ? open.back() : pick(InlineNames());
            fragment += "</" + name + ">";
            // An end tag for another element leaves the list as it is, so the element opened last
            // can still be closed later, after the misplaced tag.
            if (name == open.back()) open.pop_back();
        } else if (chance(40)) {
            fragment += pick(TagPieces());
        }
    }
    // Stops at the first failed draw, so elements may stay unclosed. With two open, both are
    // closed in 36% of cases, one in 24% and none in 40%.
    while (!open.empty() && chance(60)) {
        fragment += "</" + open.back() + ">";
        open.pop_back();
    }
    return fragment;
}

TEST(InlineFragmentText, GivesWhatTheParserGives) {
    // The fixed seed makes a failure repeatable. The engine's numbers are set by the C++ standard,
    // but the distributions may map them differently in another standard library.
    std::mt19937 random(20240613);
    int quick = 0;
    for (int n = 0; n < 30000; ++n) {
        const std::string fragment = Fragment(random);
        const std::string parsed = detail::ParsedFragmentText(fragment);
        // No value means that the quick way declined the fragment, which is allowed; once it does
        // answer, the answer must match the parser's byte for byte.
        if (const auto text = detail::InlineFragmentText(fragment)) {
            ++quick;
            ASSERT_EQ(Hex(*text), Hex(parsed)) << Hex(fragment) << "\n" << fragment;
        }
        // Checked for declined fragments too, so the public function must agree with the parser
        // whichever way it takes.
        ASSERT_EQ(HtmlToText(fragment), parsed);
    }
    // The generator must reach the quick way often enough for the comparison to mean something.
    EXPECT_GT(quick, 5000);
}

TEST(InlineFragmentText, DeepNestingGoesToTheParser) {
    std::string fragment;
    for (int i = 0; i < 300; ++i) fragment += "<b>";
    fragment += "x";
    // This tests whether there is a value, not whether the text is empty: the quick way has to
    // decline, and the next line shows that the full conversion still finds the text.
    EXPECT_FALSE(detail::InlineFragmentText(fragment));
    EXPECT_EQ(HtmlToText(fragment), "x");
}

}  // namespace
}  // namespace text
