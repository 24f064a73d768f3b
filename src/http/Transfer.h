#pragma once
// Runs one prepared libcurl request to its end on a multi handle, so that the wait can be cut into
// slices: window events are served between them, and the phase time-outs of the platform client
// (a longest pause while sending, while waiting for the answer and within it) are enforced here,
// which libcurl alone does not offer.

#include <curl/curl.h>

#include <functional>
#include <string>
#include <string_view>

#include "http/FetchMessages.h"
#include "http/PhaseLimits.h"

namespace http {

enum class TransferEnd {
    Complete,       // the last response arrived whole
    BadAddress,     // a redirect led to an address that cannot be split or is not http/https
    ConnectOrSend,  // resolving, connecting, the TLS handshake or sending failed or timed out
    NoResponse,     // no (complete) response header block arrived
    BodyCut,        // the header block arrived, the body broke off; the bytes so far are kept
    TooLarge,       // the body went past the plan's limit; nothing is kept, the connection is dropped
};

// The failure a transfer's end stands for; None for a complete one. A body past the limit counts as
// one that broke off.
FetchFailure FailureOf(TransferEnd end);

struct TransferResult {
    TransferEnd end = TransferEnd::NoResponse;
    // The last response only: status line and header lines, each ending in CR LF, then CR LF.
    std::string headerBlock;
    std::string body;
    long statusCode = 0;  // 0 when no status line arrived
};

struct TransferPlan {
    PhaseLimits limits;
    std::size_t uploadBytes = 0;
    bool followRedirects = true;
    bool serveWindowEvents = false;
    // Most body bytes one response may bring; 0: no limit. A Content-Length above it ends the request
    // as soon as the header arrives.
    std::size_t bodyLimit = 0;
    // Passed: asked with the numeric address of the server before each request goes out on its
    // connection (redirects included); false ends the transfer as one that got no answer.
    const std::function<bool(std::string_view serverIp)>* acceptServer = nullptr;
};

// `easy` carries every option of the request except the callbacks and the connect time-out, which
// Run sets. The multi handle keeps the connection for later requests.
TransferResult RunTransfer(CURLM* multi, CURL* easy, const TransferPlan& plan);

}  // namespace http
