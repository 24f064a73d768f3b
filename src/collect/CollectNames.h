#pragma once
// The controls that collection and batch publishing read and write, in UTF-8 as the form writes them.

#include <string_view>

namespace collect {

// The collect page; the rule's boxes are named where the window shows a rule (rules/RuleBoxes.h).
inline constexpr std::string_view kArticleList = "超级列表框1";
inline constexpr std::string_view kFetchListButton = "按钮3";
inline constexpr std::string_view kPublishButton = "按钮1";

// Columns of the article list.
inline constexpr int kNumberColumn = 0;
inline constexpr int kTitleColumn = 1;
inline constexpr int kAddressColumn = 2;

// The publishing page.
inline constexpr std::string_view kQueueBox = "编辑框6";
inline constexpr std::string_view kQueuedTitlesBox = "编辑框13";
inline constexpr std::string_view kWorkingTextBox = "编辑框11";
inline constexpr std::string_view kLogBox = "编辑框5";

}  // namespace collect
