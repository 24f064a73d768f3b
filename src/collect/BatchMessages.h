#pragma once
// The texts a batch run writes into its log and shows, in UTF-8; they become program text where they
// are written. A reason follows the address in full-width parentheses on the same log line.

#include <string_view>

namespace collect {

inline constexpr std::string_view kLogSucceeded = "成功：";
inline constexpr std::string_view kLogFailed = "失败：";
inline constexpr std::string_view kLogSkipped = "跳过：";
inline constexpr std::string_view kReasonOpen = "（";
inline constexpr std::string_view kReasonClose = "）";

// Why an article was not posted. The fetch's status code or numbered message follows the first.
inline constexpr std::string_view kReasonPageUnavailable = "页面无法获取：";
inline constexpr std::string_view kReasonPageEmpty = "页面是空的";
inline constexpr std::string_view kReasonNoTitle = "没有截取到标题";
inline constexpr std::string_view kReasonNoContent = "没有截取到内容";

// Why an address was not handled again.
inline constexpr std::string_view kReasonPublishedThisRun = "本次已发布";

// 按钮1 pressed with no ticked row and nothing in the queue.
inline constexpr std::string_view kNothingToPublish = "没有勾选要发布的文章";

}  // namespace collect
