#pragma once
// The controls the window's own commands touch, by their form names (UTF-8, as the control model
// takes them). The collect, blog, rule and account folders name theirs in their own headers.

#include <string_view>

namespace app {

// The collect page's list buttons and the pattern fragments a click copies.
inline constexpr std::string_view kCheckAllButton = "按钮9";
inline constexpr std::string_view kUncheckAllButton = "按钮10";
inline constexpr std::string_view kInvertChecksButton = "按钮11";
inline constexpr std::string_view kClearListButton = "按钮5";
inline constexpr std::string_view kLazyAnyLabel = "透明标签7";       // (.*?)
inline constexpr std::string_view kLazyAnyLinesLabel = "透明标签8";  // [\S\s]*?

// The write page's browser, which holds the editor page.
inline constexpr std::string_view kEditorBrowser = "互联网浏览器1";

}  // namespace app
