#pragma once
// libcurl handles kept by each thread between requests, so that the connection to a host stays open
// for the next request to it: a batch fetches its articles from one site and posts them to one blog,
// and a new connection (a TLS handshake over https) per request would cost more than the request.
// Only the transport is kept: every request sets all of its options afresh on a reset handle, the
// cookie engine stays off, and nothing of one request's headers or body reaches the next.

#include <string>

#include "http/CurlHandles.h"

namespace http {

class KeptHandles {
public:
    // Takes this thread's idle handles for the address's host (scheme, host, port) and proxy, or
    // makes new ones. A request made while another waits on the same thread (from window events)
    // gets handles of its own.
    KeptHandles(const std::string& address, const std::string& proxy);
    // Hands the reset handles back with their open connection.
    ~KeptHandles();
    KeptHandles(const KeptHandles&) = delete;
    KeptHandles& operator=(const KeptHandles&) = delete;

    bool IsUsable() const { return easy_ && multi_; }
    CURL* easy() const { return easy_.get(); }
    CURLM* multi() const { return multi_.get(); }

private:
    std::string key_;
    CurlEasyPtr easy_;
    CurlMultiPtr multi_;
};

}  // namespace http
