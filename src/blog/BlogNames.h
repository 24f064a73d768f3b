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
inline constexpr std::string_view kLoggingIn = "正在登录…";
inline constexpr std::string_view kCannotReachBlog = "无法连接博客：";  // + the fetch message
inline constexpr std::string_view kCaptchaNeeded = "此博客登录需要验证码，请在博客设置中关闭登录验证码";
inline constexpr std::string_view kPublishSucceeded = "发表成功！！";
inline constexpr std::string_view kPublishFailed = "发表文章失败！！";

// Why a publish did not land, shown on the second line of the failure box and in the batch's log.
inline constexpr std::string_view kBlogSilent = "博客没有回应：";  // + the fetch message
inline constexpr std::string_view kLoginExpired = "登录已失效，请重新登录";
inline constexpr std::string_view kBadTime = "发布时间格式不对";
inline constexpr std::string_view kEmptyArticle = "文章是空的：没有标题，也没有内容";
inline constexpr std::string_view kTitleTooLong = "标题超过";  // + the blog's limit + kCharacters
inline constexpr std::string_view kCharacters = "个字";
inline constexpr std::string_view kBlogDidNotSave = "博客没有保存文章：HTTP ";  // + the status

// The category number that tells the blog "no category": the write page's placeholder option.
inline constexpr std::string_view kNoCategory = "-1";

}  // namespace blog
