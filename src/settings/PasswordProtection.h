#pragma once
// Passwords reach settings files only in protected form: sealed with a random per-user key (UserKey.h)
// so that the file alone does not give them away. Nothing here logs or reports a password.

#include <optional>
#include <string>
#include <string_view>

namespace settings {

// What marks a protected value; a plain password is anything that starts with neither prefix.
// Sealed behind kProtectedPrefix is program text (cp936), as every earlier version wrote; behind
// kProtectedUtf8Prefix the UTF-8 of the password as typed, which keeps what cp936 lacks.
inline constexpr std::string_view kProtectedPrefix = "QMP1:";
inline constexpr std::string_view kProtectedUtf8Prefix = "QMP2:";

// The protected form: a prefix and the URL-safe base64 of a random nonce and the sealed password.
// One line, no quotes, no "=" and no blanks, so it survives a settings file unchanged. A fresh nonce
// is used each time, so protecting one password twice gives two different values.
// Empty for an empty password, and also when no key can be had: a password is never stored in clear.
std::string ProtectPassword(std::string_view password);          // program text, kProtectedPrefix
std::string ProtectPasswordUtf8(std::string_view passwordUtf8);  // UTF-8, kProtectedUtf8Prefix

// The password of a value of either form, as program text or as UTF-8: the other encoding is
// converted. A value that is not in protected form is the password itself, in program text.
// nullopt when a protected value cannot be turned back (damaged, or sealed with another user's key).
std::optional<std::string> UnprotectPassword(std::string_view value);
std::optional<std::string> UnprotectPasswordUtf8(std::string_view value);

bool IsProtectedValue(std::string_view value);

}  // namespace settings
