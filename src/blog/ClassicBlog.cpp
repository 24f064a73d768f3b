// The admin pages of emlog 5.x and 6.x.
#include "blog/BlogFlows.h"
#include "blog/BlogNames.h"
#include "blog/BlogReasons.h"
#include "blog/LoginBody.h"
#include "text/Cp936.h"
#include "text/TextBetween.h"

namespace blog {
namespace {

// pro answers the old login address with a redirect to its sign-in page, whatever the password;
// a blog that moved its admin pages away answers 404.
bool AnswersLikePro(const BlogAnswer& answer) {
    // Either answer makes LogIn go on to ProLogin, so a wrong site address that gives 404 is tried
    // as pro too.
    return answer.status == 404 || RedirectsToProSignIn(answer);
}

}  // namespace

LoginResult ClassicLogin(BlogSession& session, std::string_view accountUtf8, std::string_view passwordUtf8) {
    const BlogAnswer answer = AskBlog(session, {.path = "admin/index.php?action=login",
                                                .post = true,
                                                .postBytes = LoginBody(accountUtf8, passwordUtf8),
                                                .sendCookies = false});
    LoginResult result;
    if (answer.status == 0) {
        result.reason = text::Utf8ToCp936(kCannotReachBlog) + http::FetchMessage(answer.failure);
        result.unreachable = true;
    } else if (AnswersLikePro(answer)) {
        result.proBlog = true;
    } else {
        // Any redirect is not enough: without the auth cookie the blog did not let us in.
        result.loggedIn = answer.status == 302 && SetsAuthCookie(answer.cookies);
        if (!result.loggedIn) result.reason = LoginErrorText(answer.page);
    }
    return result;
}

WritePageRead ReadClassicWritePage(BlogSession& session) {
    const BlogAnswer answer = AskBlog(session, {.path = "admin/write_log.php", .followRedirects = true});
    return {ScrapeCategories(answer.page), ScrapeWriteForm(answer.page), ScrapePostTime(answer.page)};
}

BlogAnswer SaveClassicArticle(BlogSession& session, const PublishFields& fields, SaveAction action) {
    // The body and its Content-Type header must come from the same fill, since the boundary
    // changes when a field contains the usual one. The fill takes fields.articleId whatever the
    // action is, so a caller of SaveAgain must supply an id made of digits; otherwise the
    // new-article id goes into the body.
    const FilledBody body = FillPublishTemplate(fields, session);
    const std::string_view name = action == SaveAction::PublishNamingId ? "autosave"
                                  : action == SaveAction::SaveAgain     ? "edit"
                                                                        : "add";
    return AskBlog(session, {.path = "admin/save_log.php?action=" + std::string(name),
                             .post = true,
                             .postText = body.body,
                             .extraHeaders = body.ContentTypeHeader()});
}

// For "autosave_gid:12_df:0_" the rest is "12_df:0_", the first non-digit is at index 2, and "12"
// is returned.
std::string AutosavedArticleId(const BlogAnswer& answer) {
    constexpr std::string_view kPrefix = "autosave_gid:";
    if (answer.status != 200 || !std::string_view(answer.page).starts_with(kPrefix)) return {};
    const std::string_view rest = std::string_view(answer.page).substr(kPrefix.size());
    const std::size_t digits = rest.find_first_not_of("0123456789");
    // The underscore proves the number is complete: "autosave_gid:12" with nothing after it is
    // refused, as is a rest that starts with no digit.
    if (digits == 0 || digits == std::string_view::npos || rest[digits] != '_') return {};
    return std::string(rest.substr(0, digits));
}

// Only a 302 counts, so an autosave answered with 200 is not a success here and has to be read
// with AutosavedArticleId. A redirect to the sign-in page or to auth.php is a refusal.
bool IsSavedAnswer(const BlogAnswer& answer) {
    return answer.status == 302 && !IsSignInAnswer(answer) &&
           text::FindText(answer.location, "auth.php") <= 0;
}

}  // namespace blog
