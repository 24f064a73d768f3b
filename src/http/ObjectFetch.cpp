#include "http/ObjectFetch.h"

#include <sodium.h>

#include <optional>

#include "http/CookieText.h"
#include "http/CurlHandles.h"
#include "http/FetchMessages.h"
#include "http/HeaderBlock.h"
#include "http/KeptHandles.h"
#include "http/ObjectHeaders.h"
#include "http/RequestMethod.h"
#include "http/RequestObject.h"
#include "http/RequestObjectHandles.h"
#include "http/TextPieces.h"
#include "http/Transfer.h"
#include "text/Cp936.h"

namespace http {
namespace {

constexpr int kCredentialsForServer = 0;
constexpr int kCredentialsForProxy = 1;

std::string Base64(std::string_view bytes) {
    std::string encoded(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    encoded.resize(encoded.find('\0'));
    return encoded;
}

// What the request sends, prepared before any handle is touched.
struct PreparedRequest {
    std::optional<std::string> address;
    std::string method;
    RequestBody body;
    CurlHeaderList serverHeaders;
    CurlHeaderList proxyHeaders;
    bool headersOk = true;
};

bool ConfigureHandle(CURL* easy, const std::string& proxy, const FetchOptions& options,
                     PreparedRequest& request) {
    curl_easy_reset(easy);
    bool ok = ApplyCommonOptions(easy) && ApplyProxy(easy, proxy) &&
              ApplyRedirects(easy, !options.noRedirect) &&
              curl_easy_setopt(easy, CURLOPT_URL, request.address->c_str()) == CURLE_OK &&
              ApplyMethodAndBody(easy, request.method, request.body) &&
              curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request.serverHeaders.get()) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_PROXYHEADER, request.proxyHeaders.get()) == CURLE_OK;
    bool credentialsGiven = !options.proxy.empty() && !options.proxyUser.empty();
    if (ok && credentialsGiven && options.credentialTarget == kCredentialsForServer) {
        // Offered when the server asks, as the platform's request object does.
        ok = curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST)) ==
                 CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_USERNAME, options.proxyUser.c_str()) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_PASSWORD, options.proxyPassword.c_str()) == CURLE_OK;
    }
    return ok;
}

void PrepareHeaders(const FetchOptions& options, const std::string& headerText, PreparedRequest& request) {
    auto add = [&request](CurlHeaderList& list, const std::string& entry) {
        request.headersOk = list.Append(entry) && request.headersOk;
    };
    if (!options.proxy.empty() && !options.proxyUser.empty() &&
        options.credentialTarget == kCredentialsForProxy) {
        // Kept in the proxy's own header list, so that through a tunnel it reaches only the proxy.
        std::string credentials = options.proxyUser + ":" + options.proxyPassword;
        add(request.proxyHeaders, "Proxy-Authorization: Basic " + Base64(credentials));
    }
    if (options.cookieText) {
        add(request.serverHeaders, CurlEntryOf({"Cookie", TrimBlanks(*options.cookieText)}));
    }
    for (const HeaderField& field : ObjectHeaderFields(headerText)) {
        // A header without a name cannot be sent.
        if (!field.name.empty()) add(request.serverHeaders, CurlEntryOf(field));
    }
    request.headersOk = SuppressOwnHeaders(request.serverHeaders, headerText) && request.headersOk;
}

Response Fetch(std::string_view url, const FetchOptions& options) {
    // A passed request object keeps its settings and its own connection; without one, the call has
    // the defaults of a new object and the connection kept by this thread for the host.
    RequestObject* object = options.requestObject;
    if (object && !object->IsUsable()) return {.failure = FetchFailure::SessionFailed};
    PhaseLimits limits = object ? object->Limits() : RequestObject::kDefaultLimits;
    if (options.timeoutSeconds != -1) {
        long long phaseMs = PhaseMilliseconds(options.timeoutSeconds);
        limits = {.connectMs = phaseMs, .sendMs = phaseMs, .receiveMs = phaseMs};
        if (object) object->SetLimits(limits);
    }
    std::string proxy = object ? object->Proxy() : std::string();
    if (!options.proxy.empty()) {
        proxy = options.proxy;
        if (object) object->SetProxy(proxy);
    }

    PreparedRequest request;
    request.address = PrepareAddress(url);
    std::optional<KeptHandles> kept;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    if (object) {
        easy = object->handles().easy.get();
        multi = object->handles().multi.get();
    } else if (request.address) {
        kept.emplace(*request.address, proxy);
        if (!kept->IsUsable()) return {.failure = FetchFailure::SessionFailed};
        easy = kept->easy();
        multi = kept->multi();
    }

    std::string headerText = options.extraHeaders;
    if (options.addDefaultHeaders) AddObjectDefaultHeaders(headerText, url, options.method);
    if (options.normalizeHeaders) headerText = NormalizeHeaderBlock(headerText);
    if (options.appliedHeaders) *options.appliedHeaders = headerText;

    if (options.cookieText && !options.cookieText->empty() &&
        ContainsNoCase(*options.cookieText, "Cookie:")) {
        *options.cookieText = RemoveAllNoCase(*options.cookieText, "Cookie:");
    }

    request.method = MethodName(options.method);
    // Text bodies go out as UTF-8, which is what the blog's pages are written in.
    request.body.SetBytes(!options.postBytes.empty()
                              ? options.postBytes
                              : text::Cp936ToUtf8(options.postText.substr(0, options.postText.find('\0'))));
    PrepareHeaders(options, headerText, request);

    TransferResult transfer;
    Response response;
    if (!request.address) {
        response.failure = FetchFailure::BadAddress;
    } else if (!request.headersOk) {
        response.failure = FetchFailure::HeadersRefused;
    } else if (!easy || !multi || !ConfigureHandle(easy, proxy, options, request)) {
        response.failure = FetchFailure::RequestFailed;
    } else {
        transfer = RunTransfer(multi, easy,
                               {.limits = limits,
                                .uploadBytes = request.method == "HEAD" ? 0 : request.body.Bytes().size(),
                                .followRedirects = !options.noRedirect,
                                .serveWindowEvents = options.serveWindowEvents,
                                .bodyLimit = options.maxBodyBytes,
                                .acceptServer = options.acceptServer ? &options.acceptServer : nullptr});
        response.failure = FailureOf(transfer.end);
    }
    // Whatever failed, the routine carries on as the platform's object does: no answer means empty
    // bytes, empty headers and status 0, and the cookie merge still runs. An answer whose body broke
    // off still has its status and cookies (a publish that was saved must not look refused). A body
    // past the limit counts as no answer.
    if (transfer.end == TransferEnd::Complete || transfer.end == TransferEnd::BodyCut) {
        response.status = static_cast<int>(transfer.statusCode);
        response.reason = ReasonOf(transfer.headerBlock);
        response.headers = HeaderLinesOf(transfer.headerBlock);
        response.body = std::move(transfer.body);
    }
    CollectSetCookies(SplitHeaderLines(response.headers), response.cookies);
    if (options.mergeCookies && options.cookieText)
        response.cookies = MergeCookieText(*options.cookieText, response.cookies);
    return response;
}

}  // namespace

Response ObjectFetch(std::string_view url, const FetchOptions& options) {
    return Timed([&] { return Fetch(url, options); });
}

}  // namespace http
