#pragma once
// Charset names found in pages resolve as browsers resolve them, through the WHATWG label table.

#include <optional>
#include <string_view>

namespace http {

// The WHATWG encoding name for a label ("GB2312" gives "GBK", "latin1" gives "windows-1252"), the
// label compared without regard to ASCII case and with surrounding ASCII whitespace ignored.
// nullopt when the table does not know the label.
std::optional<std::string_view> ResolveEncodingLabel(std::string_view label);

}  // namespace http
