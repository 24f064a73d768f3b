#include "http/KeptHandles.h"

#include <algorithm>
#include <vector>

namespace http {
namespace {

// Hosts whose connection a thread keeps; the one used longest ago goes first.
constexpr std::size_t kKeptHosts = 8;

struct IdleHandles {
    std::string key;
    CurlEasyPtr easy;
    CurlMultiPtr multi;
};

std::vector<IdleHandles>& IdleOfThisThread() {
    thread_local std::vector<IdleHandles> idle;
    return idle;
}

// "http://host:port" of a prepared address (libcurl has written it as scheme://authority/...).
std::string HostPartOf(const std::string& address) {
    std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string::npos) return address;
    return address.substr(0, address.find_first_of("/?#", schemeEnd + 3));
}

}  // namespace

KeptHandles::KeptHandles(const std::string& address, const std::string& proxy)
    : key_(HostPartOf(address) + " " + proxy) {
    std::vector<IdleHandles>& idle = IdleOfThisThread();
    auto found = std::find_if(idle.rbegin(), idle.rend(),
                              [this](const IdleHandles& kept) { return kept.key == key_; });
    if (found != idle.rend()) {
        easy_ = std::move(found->easy);
        multi_ = std::move(found->multi);
        idle.erase(std::next(found).base());
        return;
    }
    if (!EnsureCurlReady()) return;
    easy_.reset(curl_easy_init());
    multi_.reset(curl_multi_init());
    // One connection per host is all a request at a time needs; a redirect elsewhere may add one.
    if (multi_) curl_multi_setopt(multi_.get(), CURLMOPT_MAXCONNECTS, 2L);
}

KeptHandles::~KeptHandles() {
    if (!IsUsable()) return;
    // The request's header lists and body die with it; the reset handle keeps only its connection.
    curl_easy_reset(easy_.get());
    std::vector<IdleHandles>& idle = IdleOfThisThread();
    idle.push_back({std::move(key_), std::move(easy_), std::move(multi_)});
    if (idle.size() > kKeptHosts) idle.erase(idle.begin());
}

}  // namespace http
