#pragma once
// Text put into HTML as the text it is: in an element's content or in a quoted attribute value.

#include <string>
#include <string_view>

namespace text {

// "&", "<", ">", '"' and "'" written as character references; every other byte as it is, so cp936
// text stays cp936.
std::string EscapeHtml(std::string_view text);

}  // namespace text
