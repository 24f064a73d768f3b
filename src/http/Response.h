#pragma once
// What one request gave back, the same value from both request routines. A failure travels as
// its enum; the numbered message is made where it is shown (FetchMessage).

#include <chrono>
#include <string>

#include "http/FetchMessages.h"

namespace http {

struct Response {
    // The status code of the last answer; 0 when none arrived (or one past the body limit).
    int status = 0;
    std::string reason{};   // the status line's words after the code ("OK", "Not Found")
    std::string headers{};  // the answer's header lines without the status line, each ending in CR LF
    // ObjectFetch: the bytes as received. SessionFetch: the page as program text, decoded in the
    // same buffer, so that a large page is held once.
    std::string body{};
    // SessionFetch: the encoding the page was decoded from, as the label table names it; empty when
    // it was taken as it is.
    std::string encoding{};
    // The pairs the answer set ("a=1; b=2"); the merged cookie text when they were merged.
    std::string cookies{};
    // None when the answer came whole. BodyCut keeps the status, headers, cookies and the body so
    // far: a publish that was saved must not look refused.
    FetchFailure failure = FetchFailure::None;
    std::chrono::milliseconds elapsed{};  // from the call to its return
};

// Runs `fetch` (giving a Response) and stamps the time it took on what it gives.
template <typename Fetch>
Response Timed(Fetch&& fetch) {
    const auto start = std::chrono::steady_clock::now();
    Response response = fetch();
    response.elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return response;
}

}  // namespace http
