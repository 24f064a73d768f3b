#pragma once
// The request header text SessionFetch sends, and its hand-over to libcurl.

#include <string>
#include <string_view>

#include "http/CurlHandles.h"

namespace http {

struct SessionHeaderInput {
    std::string_view extraHeaders{};
    int method = 0;
    bool addDefaultHeaders = true;
    bool normalizeHeaders = true;
    std::string_view cookieText{};
};

// Extra lines, then the default lines whose probes are absent, normalised when asked, a lone
// "Connection: keep-alive" removed, and the cookie line when no Cookie line is there yet.
std::string BuildSessionHeaderText(const SessionHeaderInput& input);

// The lines of the header text as libcurl header entries. A line without a colon (kept when the
// text was not normalised) travels inside the entry next to it, since libcurl drops such lines.
bool FillSessionHeaderList(CurlHeaderList& list, std::string_view headerText);

}  // namespace http
