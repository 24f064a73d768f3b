#pragma once
// What an element's own style attribute says about whether it is shown.

#include <string_view>

namespace text::detail {

// True when the declarations of a style attribute ("color:red; display: NONE") leave the element's
// display at none: names and keywords in any case, blanks and comments anywhere, a later
// declaration over an earlier one unless only the earlier one is !important.
bool StyleHidesElement(std::string_view style);

}  // namespace text::detail
