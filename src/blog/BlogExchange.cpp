#include "blog/BlogExchange.h"

#include "blog/WritePageText.h"
#include "http/ObjectFetch.h"
#include "http/RequestMethod.h"
#include "http/TextPieces.h"

namespace blog {
namespace {

constexpr std::string_view kAuthCookiePrefix = "EM_AUTHCOOKIE_";

constexpr std::string_view kLocationName = "Location:";

// The admin pages answer at once or the blog is in trouble: half the wait of a source page, as the
// blog's requests have always had.
constexpr int kBlogTimeoutSeconds = 15;
// Far above any admin page or answer of the blog's.
constexpr std::size_t kBlogBodyLimit = 16 * 1024 * 1024;

// The value of the first Location line of the header lines.
std::string LocationOf(std::string_view headerLines) {
    // Header names are case-insensitive in HTTP, so "location: /admin/" matches too and gives
    // "/admin/". The first match wins.
    for (const std::string& line : http::SplitPieces(headerLines, http::kCrLf))
        if (http::StartsWithNoCase(line, kLocationName))
            return http::TrimBlanks(line.substr(kLocationName.size()));
    return {};
}

}  // namespace

BlogAnswer AskBlog(BlogSession& session, const BlogRequest& request) {
    // The cookies are sent as they stand and what the answer sets is merged afterwards under the
    // session's lock, so a merge made meanwhile by the other thread is not lost.
    std::string cookies = session.CookieText();
    http::FetchOptions options;
    if (request.post) options.method = http::kMethodPost;
    options.postText = request.postText;
    options.postBytes = request.postBytes;
    if (request.sendCookies) options.cookieText = &cookies;
    options.extraHeaders = request.extraHeaders;
    options.noRedirect = !request.followRedirects;
    options.timeoutSeconds = kBlogTimeoutSeconds;
    options.mergeCookies = false;
    options.maxBodyBytes = kBlogBodyLimit;
    // A login or a publish on the window thread keeps the window answering (its buttons guard it).
    options.serveWindowEvents = true;
    http::Response response = http::ObjectFetch(session.SiteAddress() + "/" + request.path, options);
    BlogAnswer answer{.status = response.status,
                      .failure = response.failure,
                      .body = std::move(response.body),
                      .cookies = std::move(response.cookies)};
    if (request.sendCookies)
        session.MergeCookies(answer.cookies);
    else
        session.SetCookieText(answer.cookies);
    answer.page = BlogAnswerText(answer.body);
    answer.location = LocationOf(response.headers);
    return answer;
}

bool SetsAuthCookie(std::string_view cookies) {
    for (const std::string& piece : http::SplitPieces(cookies, ";")) {
        const std::string pair = http::TrimBlanks(piece);
        const size_t equals = pair.find('=');
        // Pieces without "=", such as a bare "HttpOnly", are no pairs. The first "=" splits, so a
        // value may hold more of them.
        if (equals == std::string::npos) continue;
        const std::string_view name = std::string_view(pair).substr(0, equals);
        const std::string_view value = std::string_view(pair).substr(equals + 1);
        // "EM_AUTHCOOKIE_ab=x" counts; "EM_AUTHCOOKIE_=x" has no suffix, and an empty or "deleted"
        // value means the cookie is being cleared.
        if (name.starts_with(kAuthCookiePrefix) && name.size() > kAuthCookiePrefix.size() && !value.empty() &&
            value != "deleted")
            return true;
    }
    return false;
}

}  // namespace blog
