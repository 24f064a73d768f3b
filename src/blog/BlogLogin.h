#pragma once
// The login on the blog's sign-in page and the read of its write page that follows a good one. Both
// run on the window thread and serve window events while their requests wait.

#include <functional>
#include <string>

#include "blog/BlogSession.h"
#include "form/ControlModel.h"

namespace blog {

struct LoginOutcome {
    bool loggedIn = false;
    bool blogUnreachable = false;  // no answer came: the label says why the blog could not be reached
    std::string password{};        // UTF-8: the password box's text exactly as it was sent
};

// The click of 按钮_登录 (and Enter in 编辑框_密码): posts the account and password to the blog at the
// address of 编辑框7, speaking 5.x/6.x first and pro when the blog answers as only pro does. The
// label says "正在登录…" at once, then "登录成功！！" when the blog set its auth cookie and answered
// with its success, else the blog's reason or why it could not be reached. The category list is
// emptied at once and, after a good login, filled from the write page. A click while a login or a
// batch run is in progress is ignored; 按钮_登录 stays disabled while a run goes on. `afterLogin`
// runs last whatever the outcome.
void OnLoginClicked(form::ControlModel& model, BlogSession& session,
                    const std::function<void(const LoginOutcome&)>& afterLogin);

// Reads the write page of the session's generation with its cookies: its categories replace the items
// of 组合框_分类 and item 0 is selected, the time goes into 编辑框_时间 (the blog's own where its page
// gives one, else the local time), the blog's clock and that offered time, and the form token and
// author id into the session. The cookies
// the page sets (its token cookie among them) are merged into the session. Returns the blog's
// reason when it would not open its write page (empty otherwise).
std::string ScrapeWritePage(form::ControlModel& model, BlogSession& session);

}  // namespace blog
