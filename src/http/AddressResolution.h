#pragma once
// Addresses written in a page, read as the browser reads them: relative to the page's own address.

#include <optional>
#include <string>
#include <string_view>

namespace http {

// The http or https address that `reference` (program text, as written in an attribute, blanks
// already dropped) names on the page at `pageAddress`: "pic.png", "../a.png", "/img/a.png",
// "?v=2" and "//host/a.png" resolve as a browser resolves them; an absolute http or https address
// is returned as written. Bytes outside printable ASCII of a relative reference come back
// percent-encoded as UTF-8, as a browser requests them. nullopt for another scheme (data:, ftp:,
// javascript:, file:), or when the page's own address is no http or https address.
std::optional<std::string> ResolveAddress(std::string_view pageAddress, std::string_view reference);

}  // namespace http
