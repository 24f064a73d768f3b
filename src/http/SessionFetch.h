#pragma once
// One HTTP request for the pages the collector reads; the body comes back as program text decoded
// from the charset the page names. Callers name only what they give:
//   std::string page = http::SessionFetch(url).body;
//   http::Response answer = http::SessionFetch(url, {.method = 1, .postText = form});

#include <string>
#include <string_view>

#include "http/Response.h"

namespace http {

struct SessionFetchOptions {
    int method = 0;                     // method number; outside 0..7 is "GET"
    std::string postText{};             // body as program text, sent as its cp936 bytes
    std::string* cookieText = nullptr;  // in/out: cookies to send; receives the merged text
    std::string extraHeaders{};         // "Name: value" lines separated by CR LF
    bool noRedirect = false;
    std::string userName{};  // Basic credentials for the server (both must be given)
    std::string password{};
    std::string proxy{};      // host:port; empty: a direct connection
    std::string proxyUser{};  // Basic credentials for the proxy (both must be given)
    std::string proxyPassword{};
    int timeoutSeconds = 0;    // every phase; below 1 means 30 seconds
    bool mergeCookies = true;  // into a cookieText that is not empty
    bool addDefaultHeaders = true;
    std::string postBytes{};  // body as bytes; sent instead of postText when not empty
    bool normalizeHeaders = true;
};

// The answer with its body decoded. A failure before the answer leaves everything but `failure`
// empty and the cookie text as it was; a body past 64 MB is PageTooLarge and keeps nothing. Safe on
// any thread; on the window thread it serves window events between its steps and at least every
// 50 ms while it waits.
Response SessionFetch(std::string_view url, const SessionFetchOptions& options = {});

// The wait of every phase for a timeoutSeconds value, in milliseconds.
long long SessionPhaseMilliseconds(int timeoutSeconds);

}  // namespace http
