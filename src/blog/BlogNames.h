#pragma once
// The controls and messages of the login and write pages, in UTF-8 as the form writes them. Control
// names go to the control model as they are; messages become program text where they are shown.

#include <string_view>

namespace blog {

inline constexpr std::string_view kSiteAddressBox = "编辑框7";
inline constexpr std::string_view kAccountCombo = "编辑框_帐号1";
inline constexpr std::string_view kPasswordBox = "编辑框_密码";
inline constexpr std::string_view kLoginButton = "按钮_登录";
inline constexpr std::string_view kStatusLabel = "标签_状态";

inline constexpr std::string_view kTitleBox = "编辑框_标题";
inline constexpr std::string_view kPublishButton = "按钮_发布文章";
inline constexpr std::string_view kTagsBox = "编辑框_文章标签";
inline constexpr std::string_view kCategoryCombo = "组合框_分类";
inline constexpr std::string_view kTimeBox = "编辑框_时间";

inline constexpr std::string_view kLoginSucceeded = "登录成功！！";
inline constexpr std::string_view kPublishSucceeded = "发表成功！！";
inline constexpr std::string_view kPublishFailed = "发表文章失败！！";

// The category number that tells the blog "no category": the write page's placeholder option.
inline constexpr std::string_view kNoCategory = "-1";

}  // namespace blog
