#pragma once
// The login on the login page and the read of the blog's write page that follows a good one. Both run
// on the window thread and block it for each request.

#include <functional>

#include "blog/BlogSession.h"
#include "form/ControlModel.h"

namespace blog {

// The click of 按钮_登录: posts the account and password to the blog at the address of 编辑框7.
// A 302 answer is a good login: the label says so and the write page is read. Otherwise the label
// shows the blog's reason, or nothing. `afterLogin` runs last whatever the outcome.
void OnLoginClicked(form::ControlModel& model, BlogSession& session, const std::function<void()>& afterLogin);

// Reads the write page with the session's cookies: its categories are appended to 组合框_分类 and
// item 0 selected, the local time goes into 编辑框_时间, and the form token and author id into the
// session. The cookies the page sets (its token cookie among them) are merged into the session.
void ScrapeWritePage(form::ControlModel& model, BlogSession& session);

}  // namespace blog
