#pragma once
// The quick way through HtmlToText for fragments without markup, the common case of a list title.

#include <optional>
#include <string>
#include <string_view>

namespace text::detail {

// The rendered text of a cp936 fragment that holds no "<" and only character references of the
// common kinds; nullopt when the fragment needs the HTML parser.
std::optional<std::string> PlainFragmentText(std::string_view fragment);

}  // namespace text::detail
