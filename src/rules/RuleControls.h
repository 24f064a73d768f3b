#pragma once
// The controls the rule commands touch, by their form names (UTF-8, as the control model takes them).

#include <string_view>

namespace rules {

inline constexpr std::string_view kConfigNameBox = "编辑框10";
inline constexpr std::string_view kPasswordBox = "编辑框_密码";
inline constexpr std::string_view kExportPathBox = "编辑框19";
inline constexpr std::string_view kImportPathBox = "编辑框20";
inline constexpr std::string_view kAccountCombo = "编辑框_帐号1";

inline constexpr std::string_view kSaveDialog = "通用对话框1";
inline constexpr std::string_view kOpenDialog = "通用对话框2";

inline constexpr std::string_view kConfigList = "超级列表框2";

inline constexpr std::string_view kImportButton = "按钮4";
inline constexpr std::string_view kExportButton = "按钮2";
inline constexpr std::string_view kSaveConfigButton = "按钮12";
inline constexpr std::string_view kClearButton = "按钮7";

}  // namespace rules
