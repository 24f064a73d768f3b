#include "http/SessionFetch.h"

#include <optional>

#include "http/CookieText.h"
#include "http/CurlHandles.h"
#include "http/FetchMessages.h"
#include "http/HeaderBlock.h"
#include "http/KeptHandles.h"
#include "http/PageDecoding.h"
#include "http/RequestMethod.h"
#include "http/SessionHeaders.h"
#include "http/TextPieces.h"
#include "http/Transfer.h"
#include "text/EventHook.h"

namespace http {
namespace {

constexpr long long kDefaultPhaseMs = 30000;
// No page worth collecting comes near this; a server sending without end must not take the memory.
constexpr std::size_t kPageBodyLimit = 64 * 1024 * 1024;
constexpr std::string_view kLocationPrefix = "Location: ";
// "HTTP/1.1 " is nine characters; the status text starts with the tenth.
constexpr std::size_t kStatusTextStart = 9;

std::string Failed(const SessionFetchOptions& options, FetchFailure failure) {
    if (options.statusText) *options.statusText = FetchMessage(failure);
    return {};
}

bool SetCredentials(CURL* easy, const SessionFetchOptions& options) {
    bool ok = true;
    if (!options.userName.empty() && !options.password.empty()) {
        ok = curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC)) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_USERNAME, options.userName.c_str()) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_PASSWORD, options.password.c_str()) == CURLE_OK;
    }
    if (ok && !options.proxyUser.empty() && !options.proxyPassword.empty()) {
        ok = curl_easy_setopt(easy, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC)) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, options.proxyUser.c_str()) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, options.proxyPassword.c_str()) == CURLE_OK;
    }
    return ok;
}

std::string StatusTextOf(std::string_view headerBlock) {
    if (headerBlock.size() <= kStatusTextStart) return {};
    std::size_t end = headerBlock.find(kCrLf, kStatusTextStart);
    return std::string(
        headerBlock.substr(kStatusTextStart, end == std::string_view::npos ? end : end - kStatusTextStart));
}

std::string BodyOf(const SessionFetchOptions& options) {
    if (!options.postBytes.empty()) return options.postBytes;
    // Program text ends at its first zero byte, and the zero is not sent.
    return options.postText.substr(0, options.postText.find('\0'));
}

}  // namespace

long long SessionPhaseMilliseconds(int timeoutSeconds) {
    return timeoutSeconds >= 1 ? static_cast<long long>(timeoutSeconds) * 1000 : kDefaultPhaseMs;
}

std::string SessionFetch(std::string_view url, const SessionFetchOptions& options) {
    if (!EnsureCurlReady()) return Failed(options, FetchFailure::ServiceMissing);
    text::ServeWindowEvents();
    std::optional<std::string> address = PrepareAddress(url);
    if (!address) return Failed(options, FetchFailure::BadAddress);

    KeptHandles handles(*address, options.proxy);
    CURL* easy = handles.easy();
    if (!handles.IsUsable() || !ApplyCommonOptions(easy) || !ApplyProxy(easy, options.proxy)) {
        return Failed(options, FetchFailure::SessionFailed);
    }
    long long phaseMs = SessionPhaseMilliseconds(options.timeoutSeconds);
    std::string method(MethodName(options.method));
    RequestBody body(BodyOf(options));
    if (curl_easy_setopt(easy, CURLOPT_URL, address->c_str()) != CURLE_OK ||
        !ApplyMethodAndBody(easy, method, body)) {
        return Failed(options, FetchFailure::RequestFailed);
    }
    if (!SetCredentials(easy, options)) return Failed(options, FetchFailure::CredentialsRefused);
    if (!ApplyRedirects(easy, !options.noRedirect)) return Failed(options, FetchFailure::RedirectsNotOff);

    std::string headerText =
        BuildSessionHeaderText({.extraHeaders = options.extraHeaders,
                                .method = options.method,
                                .addDefaultHeaders = options.addDefaultHeaders,
                                .normalizeHeaders = options.normalizeHeaders,
                                .cookieText = options.cookieText ? *options.cookieText : ""});
    CurlHeaderList headerList;
    if (!FillSessionHeaderList(headerList, headerText) ||
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList.get()) != CURLE_OK) {
        return Failed(options, FetchFailure::HeadersRefused);
    }
    text::ServeWindowEvents();

    TransferResult response = RunTransfer(handles.multi(), easy,
                                          {.limits = {phaseMs, phaseMs, phaseMs},
                                           .uploadBytes = method == "HEAD" ? 0 : body.Bytes().size(),
                                           .followRedirects = !options.noRedirect,
                                           .serveWindowEvents = true,
                                           .bodyLimit = kPageBodyLimit});
    if (response.end == TransferEnd::TooLarge) return Failed(options, FetchFailure::PageTooLarge);
    // A body that broke off still has its page; everything else failing has none.
    if (response.end != TransferEnd::Complete && response.end != TransferEnd::BodyCut)
        return Failed(options, FailureOf(response.end));
    text::ServeWindowEvents();

    if (options.responseHeaders) *options.responseHeaders = response.headerBlock;
    // A body that broke off keeps the 713 message rather than the status line's "200 OK", so that a
    // cut page is not taken for a whole one.
    if (options.statusText) {
        *options.statusText = response.end == TransferEnd::BodyCut ? FetchMessage(FetchFailure::BodyCut)
                                                                   : StatusTextOf(response.headerBlock);
    }
    std::vector<std::string> lines = SplitHeaderLines(response.headerBlock);
    std::string collected = options.newCookies ? *options.newCookies : std::string();
    // Pairs appended to what the caller holds need a separator in between ("old=0a=1" otherwise);
    // CollectSetCookies removes it again when the response sets no cookie.
    if (!collected.empty() && !EndsWith(collected, "; ")) collected += "; ";
    CollectSetCookies(lines, collected);
    for (const std::string& line : lines) {
        if (options.redirectTarget && StartsWithNoCase(line, kLocationPrefix)) {
            *options.redirectTarget = line.substr(kLocationPrefix.size());
        }
        text::ServeWindowEvents();
    }
    if (options.mergeCookies && options.cookieText && !options.cookieText->empty()) {
        collected = MergeCookieText(*options.cookieText, collected);
    }
    if (options.newCookies) *options.newCookies = std::move(collected);

    if (!options.responseBytes) return DecodeOwnedPageText(std::move(response.body));
    std::string page = DecodePageText(response.body);
    *options.responseBytes = std::move(response.body);
    return page;
}

}  // namespace http
