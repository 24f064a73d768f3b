#pragma once
// A stand-in for an emlog blog's admin pages on loopback, answering as a real emlog 6.0.0 and a real
// emlog pro 2.6.27 were measured to answer (5.x markup on request).
// 5.x/6.x: a good login is 302 with a session cookie and an auth cookie whose name ends in a random
// per-install suffix; the write page sets a token cookie (only when it is absent) that the save must
// send back, or the save answers 200 "权限不足，token error"; a refused login or a missing login
// answers 200; the author field is written value=1 unquoted; title, content and tags are trimmed on
// save; a second article with the same title and time is dropped and still answered with the success
// redirect; a title over 255 characters or an empty or unparsable time answers 200 with an SQL error.
// pro: the old addresses redirect to account.php?action=signin (login) or answer 404; sign-in at
// account.php?action=dosignin (JSON with resp=json), write page article.php?action=write, save
// article_save.php with pubPost; a repeat is kept; the free-edition limit sends the write page to
// auth.php. Both list the saved articles by keyword (admin_log.php / article.php, drafts apart). Texts in and
// out are UTF-8, as the blog speaks. It runs on the scripted loopback server.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScriptedServer.h"

namespace testsupport {

struct MultipartField {
    std::string name;
    std::string value;
};

// The fields of a multipart/form-data body in order; nullopt when the body does not follow the
// delimiter rules (every part opened by "--boundary" CR LF, the last closed by "--boundary--").
std::optional<std::vector<MultipartField>> ParseMultipart(std::string_view body, std::string_view boundary);

// Decodes application/x-www-form-urlencoded text ("+" and %XX); the value of `name`, or nullopt.
std::optional<std::string> FormValue(std::string_view body, std::string_view name);

// A text as the blog saves it: trimmed as PHP's trim() trims.
std::string TrimmedLikeTheBlog(std::string_view text);

struct FakeCategory {
    std::string id;
    std::string name;  // UTF-8
    bool child = false;
};

// An article as the blog stored it, under the 5.x/6.x field names whatever the generation (pro's
// logcontent is "content"), values trimmed as the blog trims them.
struct SavedArticle {
    std::vector<MultipartField> fields;
    bool published = true;  // false: kept as a draft (pro without pubPost)
    std::string Field(std::string_view name) const;
};

class FakeEmlog {
public:
    enum class Version { Emlog5, Emlog6, Pro };
    // What a refused login shows: the markup of its version, or a page with no message at all.
    enum class Refusal { VersionMarkup, NoMessage };

    FakeEmlog();
    ~FakeEmlog();
    FakeEmlog(const FakeEmlog&) = delete;
    FakeEmlog& operator=(const FakeEmlog&) = delete;

    // "http://127.0.0.1:<port>", without a trailing slash.
    std::string SiteAddress() const;

    void SetAccount(std::string user, std::string password);
    void SetVersion(Version version);
    void SetRefusal(Refusal refusal);
    void SetCategories(std::vector<FakeCategory> categories);
    // pro: the sign-in asks for a captcha (and so refuses "验证码错误").
    void SetCaptcha(bool on);
    // pro: whether the sign-in answers resp=json with JSON (on) or, as a version without it would,
    // always with its redirects.
    void SetJsonSignIn(bool on);
    // pro: an unregistered blog past its free article count; its write page redirects to auth.php.
    void SetFreeLimitReached(bool reached);
    // The blog's clock runs this far from UTC (its time zone): the write page of either generation
    // offers its current time in that zone. Without it only pro offers one, a fixed 2026-12-24 17:48:16.
    void SetClockOffset(std::chrono::seconds offset);
    // The admin article lists (searched by keyword, drafts apart) answer; off: 500.
    void SetArticleListsAnswer(bool answer);
    // A save is kept and its connection dropped before the answer, as behind a failing front server
    // (pro's API article_post too, when an extra page answers it).
    void SetDropSaveAnswers(bool drop);

    // Names and values of the cookies it sets.
    std::string SessionCookie() const;  // "PHPSESSID=..."
    std::string AuthCookie() const;     // "EM_AUTHCOOKIE_<suffix>=..."
    std::string TokenCookie() const;    // "EM_TOKENCOOKIE_<suffix>=<token>"
    std::string Token() const;

    // Pages answered before its own: a handler gives nullopt for a request it leaves to the blog.
    // FakeEmlogUploads adds the upload pages this way. Called on the server's threads.
    void SetExtraPages(std::function<std::optional<std::string>(const RawRequest&)> pages);
    // Whether the request carries the auth cookie of a good login.
    bool IsLoggedIn(const RawRequest& request) const;

    // Every request it was sent, in arrival order.
    std::vector<RawRequest> Requests() const;
    std::vector<SavedArticle> SavedArticles() const;
    // The error text a refused login shows, in UTF-8 (6.x; pro says "用户或密码错误").
    static constexpr std::string_view kRefusalText = "密码错误，请重新输入";
    static constexpr std::string_view kProRefusalText = "用户或密码错误";
    static constexpr std::string_view kTokenErrorText = "权限不足，token error";
    static constexpr std::string_view kFreeLimitText = "当前文章数已达到免费版上限，请完成正版注册后继续发布";

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
