#pragma once
// One HTTP request for the pages the collector reads; the body comes back as program text decoded
// from the charset the page names. Callers name only what they give:
//   std::string page = http::SessionFetch(url);
//   std::string status;
//   http::SessionFetch(url, {.method = 1, .postText = form, .statusText = &status});
// Out-parameters are pointers; a null pointer is a parameter left out. Each is written only where
// the routine says so, otherwise it keeps what the caller put in it.

#include <string>
#include <string_view>

namespace http {

struct SessionFetchOptions {
    int method = 0;                          // method number; outside 0..7 is "GET"
    std::string postText{};                  // body as program text, sent as its cp936 bytes
    std::string* cookieText = nullptr;       // in/out: cookies to send; receives the merged text
    std::string* newCookies = nullptr;       // in/out: received cookies are appended; merged text
    std::string extraHeaders{};              // "Name: value" lines separated by CR LF
    std::string* responseHeaders = nullptr;  // out: the raw header block of the response
    bool noRedirect = false;
    std::string userName{};  // Basic credentials for the server (both must be given)
    std::string password{};
    std::string proxy{};      // host:port; empty: a direct connection
    std::string proxyUser{};  // Basic credentials for the proxy (both must be given)
    std::string proxyPassword{};
    int timeoutSeconds = 0;                 // every phase; below 1 means 30 seconds
    std::string* redirectTarget = nullptr;  // out: the value of the last Location line
    std::string* statusText = nullptr;      // out: "200 OK", or the numbered message of a failure
    std::string* responseBytes = nullptr;   // out: the body exactly as received
    bool mergeCookies = true;
    bool addDefaultHeaders = true;
    std::string postBytes{};  // body as bytes; sent instead of postText when not empty
    bool normalizeHeaders = true;
};

// The decoded body; empty text on every failure. Safe on any thread; on the window thread it serves
// window events between its steps and at least every 50 ms while it waits.
std::string SessionFetch(std::string_view url, const SessionFetchOptions& options = {});

// The wait of every phase for a timeoutSeconds value, in milliseconds.
long long SessionPhaseMilliseconds(int timeoutSeconds);

}  // namespace http
