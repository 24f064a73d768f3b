/*
 * Ties three control events to two closures, which call OnLoginClicked and OnPublishClicked with
 * the model, the session and the matching hook.
 */
#include "blog/BlogHandlers.h"

#include <memory>

#include "blog/BlogLogin.h"
#include "blog/BlogNames.h"
#include "blog/PublishArticle.h"

namespace blog {

void InstallBlogHandlers(form::ControlModel& model, BlogSession& session, BlogHooks hooks) {
    // Each closure holds a share of the one hooks object, so it outlives this call without being
    // copied per connection.
    auto shared = std::make_shared<const BlogHooks>(std::move(hooks));
    auto login = [&model, &session, shared] { OnLoginClicked(model, session, shared->afterLogin); };
    model.Connect(kLoginButton, form::ControlEvent::Clicked, login);
    model.Connect(kPasswordBox, form::ControlEvent::EnterPressed, login);
    model.Connect(kPublishButton, form::ControlEvent::Clicked, [&model, &session, shared] {
        OnPublishClicked(model, session, shared->readEditorContent);
    });
}

}  // namespace blog
