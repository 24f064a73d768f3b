#pragma once
// Connects the login and publish buttons (and Enter in the password box) to their handlers. The session and
// the model must outlive the connection (both are process-wide in the program).

#include <functional>
#include <string>

#include "blog/BlogLogin.h"
#include "blog/BlogSession.h"
#include "form/ControlModel.h"

namespace blog {

struct BlogHooks {
    // Remembers the account; runs last in the login handler whatever the login's outcome.
    std::function<void(const LoginOutcome&)> afterLogin{};
    // The HTML the editor holds, in program text.
    std::function<std::string()> readEditorContent{};
};

void InstallBlogHandlers(form::ControlModel& model, BlogSession& session, BlogHooks hooks);

}  // namespace blog
