#pragma once
// The multipart body of the blog's save form: fourteen fields in the order the blog's own write page
// sends them, with placeholders for what each article brings. Program text (cp936) throughout.

#include <string>
#include <string_view>

namespace blog {

inline constexpr std::string_view kPublishBoundary = "----KovUleNzpcPwivhrerYiSDg3YNmT10vBiK";

// The placeholders of the template, in cp936 ("[标题]", "[内容]", "[标签]", "[分类]", "[时间]").
inline constexpr std::string_view kTitlePlaceholder = "[\xB1\xEA\xCC\xE2]";
inline constexpr std::string_view kContentPlaceholder = "[\xC4\xDA\xC8\xDD]";
inline constexpr std::string_view kTagsPlaceholder = "[\xB1\xEA\xC7\xA9]";
inline constexpr std::string_view kCategoryPlaceholder = "[\xB7\xD6\xC0\xE0]";
inline constexpr std::string_view kTimePlaceholder = "[\xCA\xB1\xBC\xE4]";
inline constexpr std::string_view kTokenPlaceholder = "[token]";
inline constexpr std::string_view kAuthorPlaceholder = "[author]";
// Only in a template made for an article that has an excerpt or is a draft: the plain template
// leaves both fields empty.
inline constexpr std::string_view kExcerptPlaceholder = "[excerpt]";
inline constexpr std::string_view kHidePlaceholder = "[ishide]";

// What as_logid holds for an article the blog has not saved yet.
inline constexpr std::string_view kNewArticleId = "-1";

// The template with the fixed boundary: every line ends in CR LF except the closing delimiter.
const std::string& PublishTemplate();

// Which of the fields the plain template leaves empty get a placeholder.
struct TemplateExtras {
    bool excerpt = false;
    bool hide = false;
};

// The same fourteen fields delimited by another boundary; as_logid holds the id of the article to
// save again (digits the blog gave), or "-1" for a new one.
std::string PublishTemplateWithBoundary(std::string_view boundary, std::string_view articleId = kNewArticleId,
                                        const TemplateExtras& extras = {});

}  // namespace blog
