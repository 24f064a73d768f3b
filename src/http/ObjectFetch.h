#pragma once
// One HTTP request for the blog's admin pages; the body comes back as raw bytes. Callers name only
// what they give:
//   http::Response answer = http::ObjectFetch(loginUrl, {.method = 1, .postText = form, .noRedirect = true});
// A passed request object keeps its connection, proxy and time-outs from one call to the next;
// without one the call has a new object's and the connection this thread keeps for the host.

#include <string_view>

#include "http/FetchOptions.h"
#include "http/Response.h"

namespace http {

// The answer with its body bytes. Whatever failed, the cookie merge still runs, as the platform's
// object does: no answer gives empty bytes and headers and status 0; a body past the limit counts
// as no answer (BodyCut).
Response ObjectFetch(std::string_view url, const FetchOptions& options = {});

}  // namespace http
