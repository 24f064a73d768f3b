#pragma once
// A request object of our own: it keeps its libcurl handle, and with it the open connection, its
// proxy setting and its time-outs, from one ObjectFetch call to the next. One call at a time.

#include <memory>
#include <string>

#include "http/PhaseLimits.h"

namespace http {

class RequestObject {
public:
    // Those of the platform's request object: connect 60 s, send and receive 30 s each.
    static constexpr PhaseLimits kDefaultLimits{.connectMs = 60000, .sendMs = 30000, .receiveMs = 30000};

    RequestObject();
    ~RequestObject();
    RequestObject(const RequestObject&) = delete;
    RequestObject& operator=(const RequestObject&) = delete;

    // False when libcurl could not give the object its handles.
    bool IsUsable() const;

    // The time-outs requests on this object get when a call leaves them alone (timeoutSeconds -1):
    // at first kDefaultLimits.
    PhaseLimits Limits() const;
    void SetLimits(const PhaseLimits& limits);

    // The named proxy, host:port, of later requests; empty: a direct connection.
    const std::string& Proxy() const;
    void SetProxy(std::string proxy);

    struct Handles;
    Handles& handles() { return *handles_; }

private:
    std::unique_ptr<Handles> handles_;
    PhaseLimits limits_ = kDefaultLimits;
    std::string proxy_;
};

}  // namespace http
