#pragma once
// The quick way through HtmlToText for the common list title: text, character references of the
// common kinds and well-nested inline elements (<em>, <font color=red>, <a href>, <br>), read
// without the HTML parser and with the very text the parser's way gives.

#include <optional>
#include <string>
#include <string_view>

namespace text::detail {

// The rendered text of a cp936 fragment (up to its first zero byte) when it holds nothing but the
// above; nullopt when the fragment needs the HTML parser.
std::optional<std::string> InlineFragmentText(std::string_view fragment);

}  // namespace text::detail
