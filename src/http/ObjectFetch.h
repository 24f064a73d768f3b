#pragma once
// One HTTP request for the blog's admin pages; the body comes back as raw bytes. Callers name only
// what they give:
//   http::Response answer = http::ObjectFetch(loginUrl, {.method = 1, .postText = form, .noRedirect = true});
// "Passed or not" matters for cookieText and requestObject: a null pointer is not passed.
// Window events are served while it waits only when serveWindowEvents asks for it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "http/Response.h"

namespace http {

class RequestObject;

// The default of ObjectFetchOptions::maxBodyBytes: far above any admin page.
inline constexpr std::size_t kObjectBodyLimit = 16 * 1024 * 1024;

struct ObjectFetchOptions {
    int method = 0;                         // method number; outside 0..7 is "GET"
    std::string postText{};                 // body as program text, sent as UTF-8
    std::string* cookieText = nullptr;      // passed: sent as the Cookie header (even empty), merged back
    std::string extraHeaders{};             // "Name: value" lines separated by CR LF
    std::string* appliedHeaders = nullptr;  // out: the header text as applied (defaults, names)
    bool noRedirect = false;
    std::string postBytes{};  // body as bytes; sent instead of postText when not empty
    std::string proxy{};      // host:port; empty leaves the object's own setting
    int timeoutSeconds = 0;   // -1: the object's own time-outs; below 1: 15 s; else n s
    std::string proxyUser{};
    std::string proxyPassword{};
    int credentialTarget = 1;                // whom proxyUser/proxyPassword go to: 0 the server, 1 the proxy
    RequestObject* requestObject = nullptr;  // passed: the request is made on it (keeps its connection)
    bool mergeCookies = true;
    bool addDefaultHeaders = true;
    bool normalizeHeaders = true;
    // A body longer than this (or announced so) is not read: the connection is dropped and the call
    // ends as one that got no answer (status 0, empty bytes, BodyCut). 0: no limit.
    std::size_t maxBodyBytes = kObjectBodyLimit;
    // On the window thread: serve window events while the request waits, so the window stays
    // responsive (the caller must expect its own controls to be used meanwhile).
    bool serveWindowEvents = false;
    // Passed: asked with the numeric address of each server the request is about to be sent to
    // (every redirect's too, after name resolution); false ends the call as one that got no answer.
    std::function<bool(std::string_view serverIp)> acceptServer{};
};

// The answer with its body bytes. Whatever failed, the cookie merge still runs, as the platform's
// object does: no answer gives empty bytes and headers, status 0 and the merged cookie text.
Response ObjectFetch(std::string_view url, const ObjectFetchOptions& options = {});

// The wait of every phase for a timeoutSeconds value other than -1, in milliseconds.
long long ObjectPhaseMilliseconds(int timeoutSeconds);

}  // namespace http
