#pragma once
// The words of pages opened in the embedded browser, in UTF-8.

#include <string_view>

namespace collect {

inline constexpr std::string_view kReasonRenderTimedOut = "页面渲染超时";
inline constexpr std::string_view kReasonRendererCrashed = "渲染进程崩溃";
inline constexpr std::string_view kReasonRenderLoadFailed = "浏览器无法打开页面";
inline constexpr std::string_view kReasonNoRenderHelper = "无法启动浏览器 (quillmere-render)";
inline constexpr std::string_view kReasonRendererBusy = "浏览器正忙，请稍后再试";
inline constexpr std::string_view kReasonStillAfterRendering = "浏览器打开后仍";
// The list page the browser opened holds no row of the title pattern.
inline constexpr std::string_view kRenderedListEmpty = "浏览器打开后列表页上仍没有找到文章";

}  // namespace collect
