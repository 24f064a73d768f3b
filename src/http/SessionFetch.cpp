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

Response Failed(FetchFailure failure) {
    return {.failure = failure};
}

bool SetCredentials(CURL* easy, const FetchOptions& options) {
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

std::string BodyOf(const FetchOptions& options) {
    if (!options.postBytes.empty()) return options.postBytes;
    // Program text ends at its first zero byte, and the zero is not sent.
    return options.postText.substr(0, options.postText.find('\0'));
}

Response Fetch(std::string_view url, const FetchOptions& options) {
    if (!EnsureCurlReady()) return Failed(FetchFailure::ServiceMissing);
    const auto serveEvents = [&options] {
        if (options.serveWindowEvents) text::ServeWindowEvents();
    };
    serveEvents();
    std::optional<std::string> address = PrepareAddress(url);
    if (!address) return Failed(FetchFailure::BadAddress);

    KeptHandles handles(*address, options.proxy);
    CURL* easy = handles.easy();
    if (!handles.IsUsable() || !ApplyCommonOptions(easy) || !ApplyProxy(easy, options.proxy)) {
        return Failed(FetchFailure::SessionFailed);
    }
    long long phaseMs = PhaseMilliseconds(options.timeoutSeconds);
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
    if (options.appliedHeaders) *options.appliedHeaders = headerText;
    CurlHeaderList headerList;
    if (!FillSessionHeaderList(headerList, headerText) ||
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList.get()) != CURLE_OK) {
        return Failed(FetchFailure::HeadersRefused);
    }
    serveEvents();

    TransferResult transfer =
        RunTransfer(handles.multi(), easy,
                    {.limits = {phaseMs, phaseMs, phaseMs},
                     .uploadBytes = method == "HEAD" ? 0 : body.Bytes().size(),
                     .followRedirects = !options.noRedirect,
                     .serveWindowEvents = options.serveWindowEvents,
                     .bodyLimit = options.maxBodyBytes,
                     .acceptServer = options.acceptServer ? &options.acceptServer : nullptr});
    if (transfer.end == TransferEnd::TooLarge) return Failed(FetchFailure::PageTooLarge);
    // A body that broke off still has its page (and stays BodyCut, so that a cut page is not taken
    // for a whole one); everything else failing has none.
    if (transfer.end != TransferEnd::Complete && transfer.end != TransferEnd::BodyCut)
        return Failed(FailureOf(transfer.end));
    serveEvents();

    Response response{.status = static_cast<int>(transfer.statusCode),
                      .reason = ReasonOf(transfer.headerBlock),
                      .headers = HeaderLinesOf(transfer.headerBlock),
                      .failure = FailureOf(transfer.end)};
    CollectSetCookies(SplitHeaderLines(response.headers), response.cookies);
    serveEvents();
    if (options.mergeCookies && options.cookieText)
        response.cookies = MergeCookieText(*options.cookieText, response.cookies);
    DecodedPage page = DecodeOwnedPage(std::move(transfer.body));
    response.body = std::move(page.text);
    response.encoding = std::move(page.encoding);
    return response;
}

}  // namespace

Response SessionFetch(std::string_view url, const FetchOptions& options) {
    return Timed([&] { return Fetch(url, options); });
}

}  // namespace http
