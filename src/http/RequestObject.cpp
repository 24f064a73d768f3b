/*
 * Creates one libcurl easy and one multi handle per object and keeps them beside the time-outs and
 * proxy setting for later requests.
 */
#include "http/RequestObject.h"

#include "http/RequestObjectHandles.h"

namespace http {

RequestObject::RequestObject() : handles_(std::make_unique<Handles>()) {
    // Returning here leaves both handles null, so IsUsable answers false.
    if (!EnsureCurlReady()) return;
    handles_->easy.reset(curl_easy_init());
    handles_->multi.reset(curl_multi_init());
}

RequestObject::~RequestObject() = default;

bool RequestObject::IsUsable() const {
    return handles_->easy && handles_->multi;
}

PhaseLimits RequestObject::Limits() const {
    return limits_;
}

void RequestObject::SetLimits(const PhaseLimits& limits) {
    limits_ = limits;
}

const std::string& RequestObject::Proxy() const {
    return proxy_;
}

void RequestObject::SetProxy(std::string proxy) {
    proxy_ = std::move(proxy);
}

}  // namespace http
