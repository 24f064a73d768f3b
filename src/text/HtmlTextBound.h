#pragma once
// A quick lower bound on how much text an HTML fragment shows, for the checks that only need to know
// whether there is "enough" of it: parsing a whole article to learn that its first paragraph alone is
// long enough cost a batch a third of its time.

#include <cstddef>
#include <string_view>

namespace text {

// True when HtmlToText(htmlFragment) surely holds at least `characters` characters other than
// blanks, told from the markup at the start of the fragment without the HTML parser. False when that
// is not sure: fewer, or markup before them that can hide text or that the quick reading leaves to the
// parser (scripts, hidden elements, unusual tags). Only the text before any such markup is counted,
// and character references not at all, so the bound never says more than the parser's way shows.
bool ShowsAtLeast(std::string_view htmlFragment, std::size_t characters);

}  // namespace text
