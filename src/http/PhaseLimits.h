#pragma once

namespace http {

// Milliseconds; 0 means no limit.
struct PhaseLimits {
    long long connectMs = 0;  // name resolution, connecting and the TLS handshake together
    long long sendMs = 0;     // longest pause while the request goes out
    long long receiveMs = 0;  // longest wait for the answer, and longest pause within it

    bool operator==(const PhaseLimits&) const = default;
};

}  // namespace http
