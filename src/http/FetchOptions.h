#pragma once
// What a request asks for, the same set with the same defaults for both request routines; a caller
// that needs other than a default says so at its call:
//   http::ObjectFetch(url, {.cookieText = &cookies, .timeoutSeconds = 15, .serveWindowEvents = true});
// "Passed or not" matters for the pointers: a null pointer is not passed.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace http {

class RequestObject;

// The wait of every phase when a call names none.
inline constexpr int kDefaultTimeoutSeconds = 30;
// The most body bytes an answer may bring when a call names no limit: no page worth collecting
// comes near it, and a server sending without end must not take the memory.
inline constexpr std::size_t kDefaultBodyLimit = 64 * 1024 * 1024;

struct FetchOptions {
    int method = 0;  // method number; outside 0..7 is "GET"
    // The body as program text when postBytes is empty: SessionFetch sends its cp936 bytes (the
    // sources' pages speak GBK), ObjectFetch its UTF-8 (the blog's pages are UTF-8).
    std::string postText{};
    std::string postBytes{};  // the body as bytes; sent instead of postText when not empty
    // Passed: the cookies to send; with mergeCookies, what the answer sets is merged into it (and the
    // merged text is the response's cookies). SessionFetch sends it only when not empty and the
    // header lines carry no Cookie line; ObjectFetch sends it always, even empty.
    std::string* cookieText = nullptr;
    std::string extraHeaders{};             // "Name: value" lines separated by CR LF
    std::string* appliedHeaders = nullptr;  // out: the header text as applied (defaults, names)
    bool noRedirect = false;
    std::string userName{};  // SessionFetch: Basic credentials for the server (both must be given)
    std::string password{};
    std::string proxy{};  // host:port; empty: a direct connection (ObjectFetch: the object's own)
    std::string proxyUser{};
    std::string proxyPassword{};
    int credentialTarget = 1;  // ObjectFetch: whom proxyUser/proxyPassword go to: 0 the server, 1 the proxy
    // Every phase, in seconds; below 1: kDefaultTimeoutSeconds. ObjectFetch takes -1 as the time-outs
    // of the request object (a new object's without one).
    int timeoutSeconds = 0;
    RequestObject* requestObject = nullptr;  // ObjectFetch, passed: made on it (keeps its connection)
    bool mergeCookies = true;
    bool addDefaultHeaders = true;
    bool normalizeHeaders = true;
    // A body longer than this (or announced so) is not read: the connection is dropped. 0: no limit.
    // SessionFetch reports it as PageTooLarge, whose message names the default's 64 MB; ObjectFetch
    // as an answer that broke off before it came.
    std::size_t maxBodyBytes = kDefaultBodyLimit;
    // On the window thread: serve window events while the request waits, so the window stays
    // responsive (the caller must expect its own controls to be used meanwhile).
    bool serveWindowEvents = false;
    // Passed: asked with the numeric address of each server the request is about to be sent to
    // (every redirect's too, after name resolution); false ends the call as one that got no answer.
    std::function<bool(std::string_view serverIp)> acceptServer{};
};

// The wait of every phase for a timeoutSeconds value other than ObjectFetch's -1, in milliseconds.
long long PhaseMilliseconds(int timeoutSeconds);

}  // namespace http
