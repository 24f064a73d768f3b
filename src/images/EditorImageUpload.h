#pragma once
// A picture the user picked in the editor's image dialog, put on the logged-in blog as the batch puts
// an article's images there: pro's media library takes it as it is; 5.x/6.x file it as an attachment
// of an article, so the first upload of the write page saves the article as a draft (as the blog's
// own write page does), the later ones go to the same draft, and 发布文章 publishes that draft.

#include <string>
#include <string_view>

#include "blog/BlogSession.h"
#include "blog/FillPublishTemplate.h"

namespace images {

struct EditorUpload {
    std::string address{};  // the blog's address of the file; empty when it was not taken
    std::string reason{};   // why not, program text
};

inline constexpr std::string_view kUploadNeedsLogin = "请先登录博客，再上传图片";
inline constexpr std::string_view kUploadNotAnImage = "只能上传 PNG、JPEG、GIF 或 WebP 图片";
inline constexpr std::string_view kUploadTooLarge = "图片超过 5 MB，不能上传";
inline constexpr std::string_view kUploadDraftFailed = "保存草稿失败，图片没有上传：";  // + the reason
inline constexpr std::string_view kUploadRefused = "博客没有接受这张图片";

// `draftFields` are the write page's article as it stands, saved when a draft is needed.
EditorUpload UploadEditorImage(blog::BlogSession& session, const blog::PublishFields& draftFields,
                               std::string bytes);

}  // namespace images
