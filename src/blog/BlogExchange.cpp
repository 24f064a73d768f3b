#include "blog/BlogExchange.h"

#include "blog/WritePageText.h"
#include "http/ObjectFetch.h"
#include "http/RequestMethod.h"

namespace blog {
namespace {

constexpr std::string_view kAuthCookiePrefix = "EM_AUTHCOOKIE_";

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view TrimmedBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The value of the first Location line of the header lines.
std::string LocationOf(std::string_view headerLines) {
    size_t pos = 0;
    while (pos < headerLines.size()) {
        size_t end = headerLines.find('\n', pos);
        if (end == std::string_view::npos) end = headerLines.size();
        const std::string_view line = headerLines.substr(pos, end - pos);
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos && EqualsNoCase(TrimmedBlanks(line.substr(0, colon)), "Location"))
            return std::string(TrimmedBlanks(line.substr(colon + 1)));
        pos = end + 1;
    }
    return {};
}

}  // namespace

BlogAnswer AskBlog(BlogSession& session, const BlogRequest& request) {
    // The cookies are sent as they stand and what the answer sets is merged afterwards under the
    // session's lock, so a merge made meanwhile by the other thread is not lost.
    std::string cookies = session.CookieText();
    std::string headers;
    BlogAnswer answer;
    http::ObjectFetchOptions options;
    if (request.post) options.method = http::kMethodPost;
    options.postText = request.postText;
    options.postBytes = request.postBytes;
    if (request.sendCookies) options.cookieText = &cookies;
    options.newCookies = &answer.cookies;
    options.extraHeaders = request.extraHeaders;
    options.responseHeaders = &headers;
    options.statusCode = &answer.status;
    options.noRedirect = !request.followRedirects;
    options.mergeCookies = false;
    options.serveWindowEvents = true;
    options.failureText = &answer.failure;
    answer.body = http::ObjectFetch(session.SiteAddress() + "/" + request.path, options);
    if (request.sendCookies)
        session.MergeCookies(answer.cookies);
    else
        session.SetCookieText(answer.cookies);
    answer.page = BlogAnswerText(answer.body);
    answer.location = LocationOf(headers);
    return answer;
}

bool SetsAuthCookie(std::string_view cookies) {
    size_t pos = 0;
    while (pos < cookies.size()) {
        size_t end = cookies.find(';', pos);
        if (end == std::string_view::npos) end = cookies.size();
        const std::string_view pair = TrimmedBlanks(cookies.substr(pos, end - pos));
        const size_t equals = pair.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view name = pair.substr(0, equals);
            const std::string_view value = pair.substr(equals + 1);
            if (name.starts_with(kAuthCookiePrefix) && name.size() > kAuthCookiePrefix.size() &&
                !value.empty() && value != "deleted")
                return true;
        }
        pos = end + 1;
    }
    return false;
}

}  // namespace blog
