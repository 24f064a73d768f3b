#pragma once

namespace http {

// Milliseconds; 0 means no limit.
struct PhaseLimits {
    long long connectMs = 0;  // name resolution, connecting and the TLS handshake together
    long long sendMs = 0;     // longest pause while the request goes out
    // Longest wait for the answer, and longest pause within it. Once the answer has begun, each
    // stretch of this length must also bring at least 1 KB a second, or the request ends as a
    // pause of this length would end it.
    long long receiveMs = 0;

    bool operator==(const PhaseLimits&) const = default;
};

}  // namespace http
