#include "blog/BlogLogin.h"

#include <chrono>

#include "blog/BlogFlows.h"
#include "blog/BlogNames.h"
#include "blog/PublishChecks.h"
#include "text/Cp936.h"
#include "text/EventHook.h"

namespace blog {
namespace {

LoginResult LogIn(BlogSession& session, std::string_view accountUtf8, std::string_view passwordUtf8) {
    LoginResult result = ClassicLogin(session, accountUtf8, passwordUtf8);
    // Set before ProLogin and the scrape. A classic refusal, such as a wrong password, also sets
    // Classic, so a Pro left by an earlier login does not linger.
    session.SetGeneration(result.proBlog ? BlogGeneration::Pro : BlogGeneration::Classic);
    if (result.proBlog) result = ProLogin(session, accountUtf8, passwordUtf8);
    return result;
}

}  // namespace

std::string ScrapeWritePage(form::ControlModel& model, BlogSession& session) {
    const WritePageRead page = session.Generation() == BlogGeneration::Pro ? ReadProWritePage(session)
                                                                           : ReadClassicWritePage(session);
    model.ClearCombo(kCategoryCombo);
    for (const CategoryOption& option : page.categories)
        model.AddComboItem(kCategoryCombo, option.name, option.value);
    model.SetComboIndex(kCategoryCombo, 0);
    const BlogClock clock = BlogClock::FromBlogTime(page.postTime, std::chrono::system_clock::now());
    session.SetClock(clock);
    const std::string offered = IsPublishTime(page.postTime) ? page.postTime : clock.Now();
    session.SetOfferedTime(offered);
    model.SetText(kTimeBox, offered);
    session.SetWriteForm(page.form);
    return page.form.refusal;
}

void OnLoginClicked(form::ControlModel& model, BlogSession& session,
                    const std::function<void(const LoginOutcome&)>& afterLogin) {
    // Window events are served while the requests wait, so the button could be pressed again; and
    // while a batch runs, the blog it publishes to must stay the session's. The session knows both.
    if (!session.BeginLogin()) return;
    model.SetDisabled(kLoginButton, true);
    model.SetText(kStatusLabel, text::Utf8ToCp936(kLoggingIn));
    text::ServeWindowEvents();

    // The categories and the clock belong to the blog of the last login; this one may be another.
    model.ClearCombo(kCategoryCombo);
    session.SetClock({});
    session.SetSiteAddress(model.Text(kSiteAddressBox));
    // The widgets' own text, so a character cp936 lacks reaches the blog as typed.
    LoginOutcome outcome{.password = model.TextUtf8(kPasswordBox)};
    session.SetLoggedIn(false);
    session.SetWritePageArticle({});
    const LoginResult result = LogIn(session, model.TextUtf8(kAccountCombo), outcome.password);
    outcome.loggedIn = result.loggedIn;
    outcome.blogUnreachable = result.unreachable;
    session.SetLoggedIn(result.loggedIn);
    if (result.loggedIn) {
        const std::string refusal = ScrapeWritePage(model, session);
        model.SetText(kStatusLabel, refusal.empty() ? text::Utf8ToCp936(kLoginSucceeded) : refusal);
    } else {
        model.SetText(kStatusLabel, result.reason);
    }
    session.EndLogin();
    model.SetDisabled(kLoginButton, false);
    if (afterLogin) afterLogin(outcome);
}

}  // namespace blog
