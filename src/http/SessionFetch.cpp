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
Response Failed(FetchFailure failure) {
    return {.failure = failure};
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

std::string BodyOf(const SessionFetchOptions& options) {
    if (!options.postBytes.empty()) return options.postBytes;
    // Program text ends at its first zero byte, and the zero is not sent.
    return options.postText.substr(0, options.postText.find('\0'));
}

Response Fetch(std::string_view url, const SessionFetchOptions& options) {
    if (!EnsureCurlReady()) return Failed(FetchFailure::ServiceMissing);
    text::ServeWindowEvents();
    std::optional<std::string> address = PrepareAddress(url);
    if (!address) return Failed(FetchFailure::BadAddress);

    KeptHandles handles(*address, options.proxy);
    CURL* easy = handles.easy();
    if (!handles.IsUsable() || !ApplyCommonOptions(easy) || !ApplyProxy(easy, options.proxy)) {
        return Failed(FetchFailure::SessionFailed);
    }
    long long phaseMs = SessionPhaseMilliseconds(options.timeoutSeconds);
    std::string method(MethodName(options.method));
    RequestBody body(BodyOf(options));
    if (curl_easy_setopt(easy, CURLOPT_URL, address->c_str()) != CURLE_OK ||
        !ApplyMethodAndBody(easy, method, body)) {
        return Failed(FetchFailure::RequestFailed);
    }
    if (!SetCredentials(easy, options)) return Failed(FetchFailure::CredentialsRefused);
    if (!ApplyRedirects(easy, !options.noRedirect)) return Failed(FetchFailure::RedirectsNotOff);

    std::string headerText =
        BuildSessionHeaderText({.extraHeaders = options.extraHeaders,
                                .method = options.method,
                                .addDefaultHeaders = options.addDefaultHeaders,
                                .normalizeHeaders = options.normalizeHeaders,
                                .cookieText = options.cookieText ? *options.cookieText : ""});
    CurlHeaderList headerList;
    if (!FillSessionHeaderList(headerList, headerText) ||
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList.get()) != CURLE_OK) {
        return Failed(FetchFailure::HeadersRefused);
    }
    text::ServeWindowEvents();

    TransferResult transfer = RunTransfer(handles.multi(), easy,
                                          {.limits = {phaseMs, phaseMs, phaseMs},
                                           .uploadBytes = method == "HEAD" ? 0 : body.Bytes().size(),
                                           .followRedirects = !options.noRedirect,
                                           .serveWindowEvents = true,
                                           .bodyLimit = kPageBodyLimit});
    if (transfer.end == TransferEnd::TooLarge) return Failed(FetchFailure::PageTooLarge);
    // A body that broke off still has its page (and stays BodyCut, so that a cut page is not taken
    // for a whole one); everything else failing has none.
    if (transfer.end != TransferEnd::Complete && transfer.end != TransferEnd::BodyCut)
        return Failed(FailureOf(transfer.end));
    text::ServeWindowEvents();

    Response response{.status = static_cast<int>(transfer.statusCode),
                      .reason = ReasonOf(transfer.headerBlock),
                      .headers = HeaderLinesOf(transfer.headerBlock),
                      .failure = FailureOf(transfer.end)};
    CollectSetCookies(SplitHeaderLines(response.headers), response.cookies);
    text::ServeWindowEvents();
    if (options.mergeCookies && options.cookieText && !options.cookieText->empty()) {
        response.cookies = MergeCookieText(*options.cookieText, response.cookies);
    }
    DecodedPage page = DecodeOwnedPage(std::move(transfer.body));
    response.body = std::move(page.text);
    response.encoding = std::move(page.encoding);
    return response;
}

}  // namespace

long long SessionPhaseMilliseconds(int timeoutSeconds) {
    return timeoutSeconds >= 1 ? static_cast<long long>(timeoutSeconds) * 1000 : kDefaultPhaseMs;
}

Response SessionFetch(std::string_view url, const SessionFetchOptions& options) {
    return Timed([&] { return Fetch(url, options); });
}

}  // namespace http
