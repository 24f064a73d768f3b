#pragma once
// The controls of the login page that remembered accounts work with, and where they are kept.

#include <string_view>

namespace accounts {

inline constexpr std::string_view kAccountBox = "编辑框_帐号1";
inline constexpr std::string_view kPasswordBox = "编辑框_密码";
inline constexpr std::string_view kRememberBox = "选择框1";

// config.ini in the program's data folder (form/DataDirectory.h); each account is the key "QQ" + its name in
// section "飞车".
inline constexpr std::string_view kAccountFileTail = "/config.ini";
inline constexpr std::string_view kAccountSection = "\xB7\xC9\xB3\xB5";  // "飞车" in cp936
inline constexpr std::string_view kKeyPrefix = "QQ";

}  // namespace accounts
