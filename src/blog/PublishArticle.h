#pragma once
// Publishing one article written by hand. CategoryNumber and WritePageFields are also what the batch
// publisher calls from its worker thread; each control read is one call of the model.

#include <functional>
#include <string>
#include <string_view>

#include "blog/BlogSession.h"
#include "blog/FillPublishTemplate.h"
#include "form/ControlModel.h"

namespace blog {

// The value of the selected option of 组合框_分类 as the write page gave it; "-1" for item 0 (the
// page's placeholder), when nothing is selected, and for an item that carries no value.
std::string CategoryNumber(form::ControlModel& model);

// The date an article goes out with, from the text of 编辑框_时间: a time the user typed, as typed; the
// time the login offered, left as it stood, becomes the blog's time now, so an article sent an hour
// after the login is not dated an hour back.
std::string PublishTime(std::string_view timeBoxText, const BlogSession& session);

// One article's fields: title and content as given, tags, category number and the box's time from the
// write page.
PublishFields WritePageFields(form::ControlModel& model, std::string title, std::string content);

// The click of 按钮_发布文章: the title of 编辑框_标题 and the editor's HTML (through the hook),
// published (as the write page's draft when the editor's uploads made one), then a message box saying
// whether the blog saved it; a failure gives its reason on the box's second line. An empty article is
// not sent. A click while a publish runs is ignored.
void OnPublishClicked(form::ControlModel& model, BlogSession& session,
                      const std::function<std::string()>& readEditorContent);

}  // namespace blog
