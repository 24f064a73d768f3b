#include "collect/SourceRequests.h"

#include <algorithm>

#include "http/TextPieces.h"

namespace collect {
namespace {

std::string HeaderValue(std::string value) {
    std::erase_if(value, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

void AddLine(std::string& headers, std::string_view name, const std::string& value) {
    if (value.empty()) return;
    if (!headers.empty()) headers += "\r\n";
    headers.append(name).append(": ").append(value);
}

}  // namespace

SourceRequests SourceRequestsFor(const CollectSettings& settings, const ContentProcessing& processing) {
    std::string cookie = HeaderValue(processing.cookie);
    if (http::StartsWithNoCase(cookie, "Cookie:")) cookie = HeaderValue(cookie.substr(7));
    SourceRequests requests;
    requests.imageHeaders = UserAgentHeader(settings);
    AddLine(requests.imageHeaders, "Cookie", cookie);
    requests.pageHeaders = requests.imageHeaders;
    AddLine(requests.pageHeaders, "Referer", HeaderValue(processing.referer));
    requests.proxy = HeaderValue(processing.proxy);
    return requests;
}

}  // namespace collect
