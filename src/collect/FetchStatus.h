#pragma once
// How the fetch of a source page ended, as a value: the answer's status code, or why no usable
// answer came (the request's own failure, or the browser's for a page it opened). The checks read
// its fields; it becomes words only where it is shown.

#include <string>

#include "http/Response.h"
#include "rendering/RenderHelper.h"

namespace collect {

struct FetchStatus {
    int code = 0;  // the answer's HTTP status; 0 when none came
    http::FetchFailure failure = http::FetchFailure::None;
    rendering::RenderFailure renderFailure = rendering::RenderFailure::None;

    static FetchStatus Of(const http::Response& response) {
        return {.code = response.status, .failure = response.failure};
    }
    bool operator==(const FetchStatus&) const = default;
};

// Why no usable answer came, in program text: the numbered message of the request's failure or the
// browser's reason; empty when the answer came whole (whatever its code).
std::string FailureWords(const FetchStatus& status);

}  // namespace collect
