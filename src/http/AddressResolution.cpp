#include "http/AddressResolution.h"

#include <curl/curl.h>

#include <memory>

#include "http/CurlHandles.h"
#include "text/Cp936.h"

namespace http {
namespace {

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

bool IsWebAddress(std::string_view address) {
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

// A scheme written before the first '/', '?' or '#' ("data:", "javascript:", "C:").
bool HasOtherScheme(std::string_view reference) {
    const std::size_t colon = reference.find(':');
    return colon != std::string_view::npos && colon < reference.find_first_of("/?#");
}

std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return {};
    std::string value = text;
    curl_free(text);
    return value;
}

}  // namespace

std::optional<std::string> ResolveAddress(std::string_view pageAddress, std::string_view reference) {
    if (IsWebAddress(reference)) return std::string(reference);
    // An empty reference names the page itself, which no image is.
    if (reference.empty() || !IsWebAddress(pageAddress) || HasOtherScheme(reference)) return std::nullopt;
    const std::optional<std::string> base = PrepareAddress(pageAddress);
    if (!base) return std::nullopt;
    const std::string relative = PercentEncodeOutsidePrintableAscii(text::Cp936ToUtf8(reference));
    std::unique_ptr<CURLU, CurlUrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, base->c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, relative.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    const std::string scheme = Part(url.get(), CURLUPART_SCHEME);
    if ((scheme != "http" && scheme != "https") || Part(url.get(), CURLUPART_HOST).empty())
        return std::nullopt;
    std::string resolved = Part(url.get(), CURLUPART_URL);
    if (resolved.empty()) return std::nullopt;
    return resolved;
}

}  // namespace http
