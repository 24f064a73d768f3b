#pragma once

#include <string>
#include <string_view>

namespace blog {

// Form encoding (application/x-www-form-urlencoded) of bytes: letters, digits and "*-._" stay, a
// blank becomes "+", every other byte "%XX".
std::string FormEncode(std::string_view bytes);

// "user=" + account + "&pw=" + password, both given in UTF-8 as the widgets hold them and sent
// form-encoded, so that a password holding "&", "=", "+", "%", Chinese characters or characters cp936
// lacks ("ä", an emoji) reaches the blog as typed.
std::string LoginBody(std::string_view accountUtf8, std::string_view passwordUtf8);

}  // namespace blog
