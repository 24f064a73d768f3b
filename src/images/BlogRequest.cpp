/*
 * Sends one request to the blog on a session and gives back status, body and redirect target. Both
 * public calls go through Ask, which sends the session's cookie text and merges what the answer
 * set, so that a later request carries the new cookies. Redirects are not followed, so the target
 * is read from the answer's own header lines.
 */
#include "images/BlogRequest.h"

#include "http/ObjectFetch.h"
#include "http/RequestMethod.h"

namespace images {
namespace {

// The value of the first Location line, or an empty string. `LOCATION:  /a` gives `/a`: comparing
// with bit 0x20 set lowers ASCII letters and leaves the colon as it is, and spaces before the
// value are dropped.
std::string LocationOf(std::string_view headerLines) {
    constexpr std::string_view kName = "location:";
    for (std::size_t start = 0; start < headerLines.size();) {
        std::size_t end = headerLines.find("\r\n", start);
        if (end == std::string_view::npos) end = headerLines.size();
        const std::string_view line = headerLines.substr(start, end - start);
        bool named = line.size() >= kName.size();
        for (std::size_t i = 0; named && i < kName.size(); ++i) named = (line[i] | 0x20) == kName[i];
        if (named) {
            std::string_view value = line.substr(kName.size());
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            return std::string(value);
        }
        // After the last line this lies beyond the size, which ends the loop.
        start = end + 2;
    }
    return {};
}

BlogReply Ask(blog::BlogSession& session, std::string_view path, int method, std::string_view body,
              std::string_view headers) {
    std::string cookies = session.CookieText();
    std::string received;
    std::string responseHeaders;
    BlogReply reply;
    // `path` comes without a leading slash, as one is put in here.
    reply.body = http::ObjectFetch(session.SiteAddress() + "/" + std::string(path),
                                   {.method = method,
                                    .cookieText = &cookies,
                                    .newCookies = &received,
                                    .extraHeaders = std::string(headers),
                                    .responseHeaders = &responseHeaders,
                                    .statusCode = &reply.status,
                                    .noRedirect = true,
                                    .postBytes = std::string(body),
                                    .mergeCookies = false});
    session.MergeCookies(received);
    reply.location = LocationOf(responseHeaders);
    return reply;
}

}  // namespace

BlogReply PostToBlog(blog::BlogSession& session, std::string_view path, std::string_view body,
                     std::string_view contentTypeHeader) {
    return Ask(session, path, http::kMethodPost, body, contentTypeHeader);
}

BlogReply GetFromBlog(blog::BlogSession& session, std::string_view path) {
    return Ask(session, path, 0, {}, {});
}

}  // namespace images
