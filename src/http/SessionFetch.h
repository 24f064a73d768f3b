#pragma once
// One HTTP request for the pages the collector reads; the body comes back as program text decoded
// from the charset the page names. Callers name only what they give:
//   std::string page = http::SessionFetch(url).body;
//   http::Response answer = http::SessionFetch(url, {.method = 1, .postText = form});

#include <string_view>

#include "http/FetchOptions.h"
#include "http/Response.h"

namespace http {

// The answer with its body decoded. A failure before the answer leaves everything but `failure`
// empty and the cookie text as it was; a body past the limit is PageTooLarge and keeps nothing.
// Safe on any thread; with serveWindowEvents on the window thread it serves window events between
// its steps and at least every 50 ms while it waits.
Response SessionFetch(std::string_view url, const FetchOptions& options = {});

}  // namespace http
