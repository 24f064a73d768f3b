#pragma once

#include <string_view>

namespace http {

// The method numbers both request routines take; a number outside 0..7 is "GET".
constexpr std::string_view MethodName(int method) {
    constexpr std::string_view kNames[] = {"GET",     "POST",   "HEAD",  "PUT",
                                           "OPTIONS", "DELETE", "TRACE", "CONNECT"};
    return (method >= 0 && method < 8) ? kNames[method] : kNames[0];
}

inline constexpr int kMethodPost = 1;

}  // namespace http
