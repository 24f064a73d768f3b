#pragma once
// The controls that collection and batch publishing read and write, in UTF-8 as the form writes them.

#include <string_view>

namespace collect {

// The rule of the list page, on the rules page.
inline constexpr std::string_view kListAddressBox = "编辑框9";
inline constexpr std::string_view kTitlePatternBox = "编辑框8";
inline constexpr std::string_view kAddressPatternBox = "编辑框12";

// The article page's markers, on the rules page (multi-line boxes: they read back with CR LF).
inline constexpr std::string_view kTitleLeftBox = "编辑框1";
inline constexpr std::string_view kTitleRightBox = "编辑框2";
inline constexpr std::string_view kContentLeftBox = "编辑框3";
inline constexpr std::string_view kContentRightBox = "编辑框4";

// The collect page.
inline constexpr std::string_view kArticleList = "超级列表框1";
inline constexpr std::string_view kFetchListButton = "按钮3";
inline constexpr std::string_view kPublishButton = "按钮1";
inline constexpr std::string_view kCompleteAddressesCheck = "选择框2";
inline constexpr std::string_view kAddressPrefixBox = "编辑框14";
inline constexpr std::string_view kRelativeImageLeftBox = "编辑框21";
inline constexpr std::string_view kRelativeImageRightBox = "编辑框22";
inline constexpr std::string_view kReplacedImageLeftBox = "编辑框23";
inline constexpr std::string_view kReplacedImageRightBox = "编辑框24";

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
