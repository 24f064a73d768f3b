#pragma once
// What the program and quillmere-render say to each other. A request is one line of JSON on the
// helper's standard input; an answer is one line of JSON naming the length of the page that follows
// it, then the page's bytes (UTF-8). A page may hold any byte, line breaks included, so it is counted
// rather than ended by a line.

#include <optional>
#include <string>
#include <string_view>

namespace rendering {

// All text in UTF-8.
struct RenderRequest {
    std::string address{};
    // A CSS selector to wait for, or a number of milliseconds to wait after loading; empty: the page
    // is taken when it has loaded.
    std::string waitFor{};
    int timeLimitMs = 10000;
    std::string userAgent{};
    std::string cookie{};  // "a=1; b=2"
    std::string referer{};

    bool operator==(const RenderRequest&) const = default;
};

enum class RenderOutcome {
    Rendered,
    TimedOut,    // the page did not load or its wait did not end within the time limit
    Crashed,     // the page's renderer process ended (a crash, or its script memory ran out)
    LoadFailed,  // the page did not load: `httpStatus` when the server answered with an error
    BadRequest,  // the request line did not read
};

struct AnswerHead {
    RenderOutcome outcome = RenderOutcome::Rendered;
    int httpStatus = 0;
    std::string detail{};  // the engine's words on a failure, for diagnostics
    std::size_t length = 0;

    bool operator==(const AnswerHead&) const = default;
};

// One line, ending in "\n"; control characters in values are escaped, so a value cannot end it.
std::string RequestLine(const RenderRequest& request);
// nullopt when the line is no request (not JSON, no address).
std::optional<RenderRequest> ParseRequestLine(std::string_view line);

std::string AnswerLine(const AnswerHead& head);
std::optional<AnswerHead> ParseAnswerLine(std::string_view line);

}  // namespace rendering
