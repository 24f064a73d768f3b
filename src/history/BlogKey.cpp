#include "history/BlogKey.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <memory>

#include "text/Cp936.h"

namespace history {
namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view WithoutTrailingSlashes(std::string_view text) {
    while (text.ends_with('/')) text.remove_suffix(1);
    return text;
}

struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string Part(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string text(value);
    curl_free(value);
    return text;
}

// In UTF-8 every byte of a character beyond ASCII is 0x80 or above, so only letters change.
std::string HostKey(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    // The loopback names all reach the same server: one blog on this machine, however it is named.
    constexpr std::array<std::string_view, 3> kLoopback = {"localhost", "127.0.0.1", "[::1]"};
    if (std::find(kLoopback.begin(), kLoopback.end(), host) != kLoopback.end()) return "localhost";
    return host;
}

}  // namespace

std::string BlogKey(std::string_view siteAddress) {
    // Read as UTF-8: in program text the second byte of a Chinese character may look like a letter.
    const std::string address = text::Cp936ToUtf8(Trimmed(siteAddress));
    const std::unique_ptr<CURLU, UrlFree> url(curl_url());
    // curl reads the parts (and writes 127.1 as 127.0.0.1 and an IPv6 address in its short form);
    // an address typed without a scheme is read as http.
    if (!url ||
        curl_url_set(url.get(), CURLUPART_URL, address.c_str(),
                     CURLU_DEFAULT_SCHEME | CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE) != CURLUE_OK)
        return std::string(WithoutTrailingSlashes(Trimmed(siteAddress)));
    std::string key = HostKey(Part(url.get(), CURLUPART_HOST));
    // The scheme is left out, so both schemes' default ports are: the same site answers on either.
    if (const std::string port = Part(url.get(), CURLUPART_PORT);
        !port.empty() && port != "80" && port != "443")
        key += ":" + port;
    key += WithoutTrailingSlashes(Part(url.get(), CURLUPART_PATH));
    if (const std::string query = Part(url.get(), CURLUPART_QUERY); !query.empty()) key += "?" + query;
    return text::Utf8ToCp936(key);
}

}  // namespace history
