#pragma once

#include <string>
#include <string_view>

namespace blog {

// Form encoding (application/x-www-form-urlencoded) of bytes: letters, digits and "*-._" stay, a
// blank becomes "+", every other byte "%XX".
std::string FormEncode(std::string_view bytes);

// "user=" + account + "&pw=" + password, both given as program text and sent form-encoded as UTF-8,
// so that a password holding "&", "=", "+", "%" or Chinese characters reaches the blog as typed.
std::string LoginBody(std::string_view account, std::string_view password);

}  // namespace blog
