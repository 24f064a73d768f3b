// The admin pages of emlog pro 2.x.
#include <nlohmann/json.hpp>
#include <optional>

#include "blog/BlogFlows.h"
#include "blog/BlogNames.h"
#include "blog/BlogReasons.h"
#include "blog/LoginBody.h"
#include "blog/PublishTemplate.h"
#include "text/Cp936.h"
#include "text/TextBetween.h"

namespace blog {
namespace {

// The sign-in page's field for a captcha, there only when the blog asks for one.
constexpr std::string_view kCaptchaField = "name=\"login_code\"";
constexpr std::string_view kWrongCaptcha = "验证码错误";
constexpr std::string_view kFreeEditionLimit = "当前文章数已达到免费版上限，请完成正版注册后继续发布";
constexpr std::string_view kPublish = "立即发布";

struct SignInJson {
    long long code = -1;
    std::string message{};  // UTF-8
};

// {"code":0,"msg":"ok","data":""} or {"code":1,"msg":"用户或密码错误",...}; nullopt for anything else.
std::optional<SignInJson> ParseSignInJson(std::string_view body) {
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto code = json.find("code");
    if (code == json.end() || !code->is_number_integer()) return std::nullopt;
    SignInJson answer{.code = code->get<long long>()};
    if (const auto message = json.find("msg"); message != json.end() && message->is_string())
        answer.message = message->get<std::string>();
    return answer;
}

// A captcha cannot be typed into this program: say how to switch it off, rather than ask again.
std::string RefusalReason(std::string reason, bool captchaOnPage) {
    if (reason == text::Utf8ToCp936(kWrongCaptcha) || (reason.empty() && captchaOnPage))
        return text::Utf8ToCp936(kCaptchaNeeded);
    return reason;
}

std::string FormField(std::string_view name, std::string_view programText) {
    return std::string(name) + "=" + FormEncode(text::Cp936ToUtf8(programText));
}

}  // namespace

LoginResult ProLogin(BlogSession& session, std::string_view accountUtf8, std::string_view passwordUtf8) {
    const BlogAnswer answer =
        AskBlog(session, {.path = "admin/account.php?action=dosignin&s=",
                          .post = true,
                          .postBytes = LoginBody(accountUtf8, passwordUtf8) + "&resp=json",
                          .sendCookies = false});
    LoginResult result{.proBlog = true};
    if (answer.status == 0) {
        result.reason = text::Utf8ToCp936(kCannotReachBlog) + http::FetchMessage(answer.failure);
        result.unreachable = true;
        return result;
    }
    const bool authSet = SetsAuthCookie(answer.cookies);
    if (const std::optional<SignInJson> json = ParseSignInJson(answer.body)) {
        result.loggedIn = json->code == 0 && authSet;
        if (!result.loggedIn) result.reason = RefusalReason(text::Utf8ToCp936(json->message), false);
        return result;
    }
    // A pro that ignores resp=json redirects: to "./" when it let us in, else back to its sign-in
    // page, which shows the reason once.
    result.loggedIn = answer.status >= 300 && answer.status < 400 && authSet && !IsSignInAnswer(answer);
    if (!result.loggedIn) {
        const BlogAnswer signIn = AskBlog(session, {.path = "admin/account.php?action=signin"});
        result.reason =
            RefusalReason(LoginErrorText(signIn.page), text::FindText(signIn.page, kCaptchaField) > 0);
    }
    return result;
}

WritePageRead ReadProWritePage(BlogSession& session) {
    const BlogAnswer answer = AskBlog(session, {.path = "admin/article.php?action=write"});
    WritePageRead read;
    if (answer.status >= 300 && answer.status < 400 && text::FindText(answer.location, "auth.php") > 0) {
        // An unregistered blog past its free article count sends the write page to its register page,
        // which says so; its article save would still take a post, which must not be made around it.
        const BlogAnswer refusal = AskBlog(session, {.path = "admin/auth.php"});
        read.form.refusal = BlogMessageText(refusal.page);
        if (read.form.refusal.empty()) read.form.refusal = text::Utf8ToCp936(kFreeEditionLimit);
        return read;
    }
    if (answer.status != 200) return read;
    read.categories = ScrapeCategories(answer.page);
    // The page's only token is the media library's; the save takes none.
    read.form.authorId = ScrapeWriteForm(answer.page).authorId;
    read.postTime = ScrapePostTime(answer.page);
    return read;
}

BlogAnswer SaveProArticle(BlogSession& session, const PublishFields& fields, SaveAction action) {
    std::string body = FormField("title", fields.title);
    body += "&" + FormField("logcontent", fields.content);
    body += "&" + FormField("logexcerpt", fields.excerpt);
    body += "&" + FormField("sort", fields.category);
    body += "&" + FormField("tag", fields.tags);
    body += "&" + FormField("postdate", fields.time);
    body += "&" + FormField("author", session.WriteForm().authorId);
    body += fields.draft ? "&allow_remark=y&ishide=y&as_logid=" : "&allow_remark=y&ishide=&as_logid=";
    body += fields.articleId.empty() ? std::string(kNewArticleId) : FormEncode(fields.articleId);
    if (!fields.cover.empty()) body += "&" + FormField("cover", fields.cover);
    // Without pubPost the article is kept as a draft.
    if (!fields.draft) body += "&pubPost=" + FormEncode(kPublish);
    const std::string path = action == SaveAction::PublishNamingId ? "admin/article_save.php?action=autosave"
                                                                   : "admin/article_save.php";
    return AskBlog(session, {.path = path, .post = true, .postBytes = body});
}

}  // namespace blog
