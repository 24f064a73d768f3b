/*
 * Checks that LimitNesting drops tags nested beyond a given depth and keeps their text, and that
 * HtmlToText copes with extreme nesting. A nullopt result means the fragment needed no change,
 * which the table tells apart from a rewritten string.
 */
#include <gtest/gtest.h>

#include <optional>

#include "text/HtmlNesting.h"
#include "text/HtmlToText.h"

namespace text {
namespace {

struct NestingCase {
    const char* name;
    std::string html;
    std::optional<std::string> kept;  // nullopt: left as it is
};

class LimitNestingCases : public ::testing::TestWithParam<NestingCase> {};

TEST_P(LimitNestingCases, DropsTagsBeyondTheDepth) {
    EXPECT_EQ(detail::LimitNesting(GetParam().html, 2), GetParam().kept);
}

// With a limit of 2, TooDeep loses its third div and that div's end tag, so "x" and "y" join. Void
// elements, raw text, comments and list items that close one another add no lasting depth, hence
// nullopt.
INSTANTIATE_TEST_SUITE_P(
    Fragments, LimitNestingCases,
    ::testing::Values(
        NestingCase{"Shallow", "<div><b>x</b></div><div>y</div>", std::nullopt},
        NestingCase{"TooDeep", "<div><div><div>x</div>y</div></div>", "<div><div>xy</div></div>"},
        NestingCase{"UnclosedTooDeep", "<b><i><u><s>x", "<b><i>x"},
        NestingCase{"VoidAndSelfClosing", "<div><br><img src=x><hr/><span/><input>x</div>", std::nullopt},
        NestingCase{"SiblingsCloseEachOther", "<ul><li><li><li><li>x</ul>", std::nullopt},
        NestingCase{"QuotedGreaterThan", "<a title='>'><b title=\">\"><i>x</i></b></a>",
                    "<a title='>'><b title=\">\">x</b></a>"},
        NestingCase{"RawTextIsNoMarkup", "<script><div><div><div></script><div>x</div>", std::nullopt},
        NestingCase{"CommentIsNoMarkup", "<!-- <div><div><div> --><div>x</div>", std::nullopt},
        NestingCase{"StrayLessThan", "a < b <3 <<", std::nullopt}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(HtmlToText, DeepNestingStaysQuick) {
    std::string html;
    // None of the 200000 tags is closed, so the depth grows with every one.
    for (int i = 0; i < 200000; ++i) html += "<div>";
    html += "deep";
    EXPECT_EQ(HtmlToText(html), "deep");
}

}  // namespace
}  // namespace text
