#include "blog/BlogLogin.h"

#include "blog/BlogNames.h"
#include "blog/LoginBody.h"
#include "blog/WritePageText.h"
#include "http/ObjectFetch.h"
#include "http/RequestMethod.h"
#include "text/Cp936.h"
#include "text/DateTimeText.h"

namespace blog {

void ScrapeWritePage(form::ControlModel& model, BlogSession& session) {
    // The cookies are sent as they stand and what the page sets is merged afterwards under the
    // session's lock, so a merge made meanwhile by the batch worker is not lost.
    std::string cookies = session.CookieText();
    std::string received;
    http::ObjectFetchOptions options;
    options.cookieText = &cookies;
    options.newCookies = &received;
    options.mergeCookies = false;
    const std::string bytes = http::ObjectFetch(session.SiteAddress() + "/admin/write_log.php", options);
    session.MergeCookies(received);
    const std::string page = BlogAnswerText(bytes);

    for (const CategoryOption& option : ScrapeCategories(page))
        model.AddComboItem(kCategoryCombo, option.name, option.value);
    model.SetComboIndex(kCategoryCombo, 0);
    model.SetText(kTimeBox, text::DateTimeText(text::LocalNow(), "-", ":", 3));
    session.SetWriteForm(ScrapeWriteForm(page));
}

void OnLoginClicked(form::ControlModel& model, BlogSession& session,
                    const std::function<void()>& afterLogin) {
    const std::string siteAddress = model.Text(kSiteAddressBox);
    session.SetSiteAddress(siteAddress);

    // No cookie goes with the login; the session's cookie text becomes exactly what it sets.
    std::string cookies;
    int status = 0;
    http::ObjectFetchOptions options;
    options.method = http::kMethodPost;
    options.postText = LoginBody(model.Text(kAccountCombo), model.Text(kPasswordBox));
    options.newCookies = &cookies;
    options.statusCode = &status;
    options.noRedirect = true;
    const std::string bytes = http::ObjectFetch(siteAddress + "/admin/index.php?action=login", options);
    session.SetCookieText(cookies);
    const std::string answer = BlogAnswerText(bytes);

    if (status == 302) {
        model.SetText(kStatusLabel, text::Utf8ToCp936(kLoginSucceeded));
        ScrapeWritePage(model, session);
    } else {
        model.SetText(kStatusLabel, LoginErrorText(answer));
    }
    if (afterLogin) afterLogin();
}

}  // namespace blog
