#pragma once
// Publishing one article through the blog's save form. CategoryNumber, WritePageFields,
// FillPublishTemplate and PublishArticle are what the batch publisher calls from its worker thread;
// each control read is one call of the model and the session is read under its lock.

#include <functional>
#include <string>

#include "blog/BlogSession.h"
#include "blog/FillPublishTemplate.h"
#include "form/ControlModel.h"

namespace blog {

// The value of the selected option of 组合框_分类 as the write page gave it; "-1" for item 0 (the
// page's placeholder), when nothing is selected, and for an item that carries no value.
std::string CategoryNumber(form::ControlModel& model);

// One article's fields: title and content as given, tags, category number and time from the write page.
PublishFields WritePageFields(form::ControlModel& model, std::string title, std::string content);

// Posts the body to the blog's save script with the session's cookies, not following the redirect,
// and merges the cookies of the answer into the session. The status: 302 when the blog saved the
// article, 0 when no answer came.
int PublishArticle(BlogSession& session, const FilledBody& body);

// The click of 按钮_发布文章: the title of 编辑框_标题 and the editor's HTML (through the hook),
// published, then a message box saying whether the blog saved it.
void OnPublishClicked(form::ControlModel& model, BlogSession& session,
                      const std::function<std::string()>& readEditorContent);

}  // namespace blog
