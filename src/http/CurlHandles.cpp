#include "http/CurlHandles.h"

#include <algorithm>
#include <cstdio>

#include "http/HeaderBlock.h"
#include "http/TextPieces.h"
#include "text/Cp936.h"

namespace http {
namespace {

constexpr long kRedirectLimit = 10;
constexpr const char* kAllowedSchemes = "http,https";

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string PercentEncodeAfterHost(const std::string& utf8) {
    std::size_t schemeEnd = utf8.find("://");
    std::size_t restStart = schemeEnd == std::string::npos ? 0 : utf8.find_first_of("/?#", schemeEnd + 3);
    if (restStart == std::string::npos) return utf8;
    return utf8.substr(0, restStart) +
           PercentEncodeOutsidePrintableAscii(std::string_view(utf8).substr(restStart));
}

std::string HeaderName(std::string_view line) {
    return TrimBlanks(line.substr(0, line.find(':')));
}

}  // namespace

std::string PercentEncodeOutsidePrintableAscii(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

bool CurlHeaderList::Append(const std::string& line) {
    // libcurl copies the line and returns the head of the list, which for a non-empty list is the
    // pointer already owned. On failure the old list is untouched and stays owned.
    curl_slist* grown = curl_slist_append(list_.get(), line.c_str());
    if (grown == nullptr) return false;
    // Released first, because reset would otherwise free the very list that grown points to.
    list_.release();
    list_.reset(grown);
    return true;
}

bool EnsureCurlReady() {
    // The result is kept for the process, so a failed start is not tried again.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

std::optional<std::string> PrepareAddress(std::string_view programTextUrl) {
    // The address ends at its first zero byte, as it would for the C string given to libcurl
    // below.
    std::string_view untilZero = programTextUrl.substr(0, programTextUrl.find('\0'));
    std::string utf8 = PercentEncodeAfterHost(text::Cp936ToUtf8(untilZero));
    std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
    // Without flags libcurl guesses no scheme, so an address lacking one is refused here.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, utf8.c_str(), 0) != CURLUE_OK)
        return std::nullopt;

    char* part = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &part, 0) != CURLUE_OK) return std::nullopt;
    std::string scheme = part;
    // Each part is allocated by libcurl: it is copied, then freed before a return can leak it.
    curl_free(part);
    if (scheme != "http" && scheme != "https") return std::nullopt;

    if (curl_url_get(parsed.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK) return std::nullopt;
    bool hasHost = part[0] != '\0';
    curl_free(part);
    if (!hasHost) return std::nullopt;

    // Reads the address back as libcurl writes it; KeptHandles relies on that form to find the
    // host part.
    if (curl_url_get(parsed.get(), CURLUPART_URL, &part, 0) != CURLUE_OK) return std::nullopt;
    std::string address = part;
    curl_free(part);
    return address;
}

bool ApplyCommonOptions(CURL* easy) {
    // NOSIGNAL keeps libcurl's timeouts from using signals, which do not suit several threads.
    // With decoding off, a compressed body arrives as sent. A proxy's answer to CONNECT is kept
    // out of the response headers.
    return curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedSchemes) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)) ==
               CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK;
}

bool ApplyRedirects(CURL* easy, bool follow) {
    return curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, follow ? 1L : 0L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kRedirectLimit) == CURLE_OK;
}

bool RequestBody::Attach(CURL* easy) {
    easy_ = easy;
    offset_ = 0;
    return curl_easy_setopt(easy, CURLOPT_READFUNCTION, Read) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_READDATA, this) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, Seek) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_SEEKDATA, this) == CURLE_OK;
}

size_t RequestBody::Read(char* buffer, size_t size, size_t count, void* self) {
    auto* body = static_cast<RequestBody*>(self);
    const size_t taken = std::min(size * count, body->bytes_.size() - body->offset_);
    body->bytes_.copy(buffer, taken, body->offset_);
    body->offset_ += taken;
    return taken;
}

int RequestBody::Seek(void* self, curl_off_t offset, int origin) {
    auto* body = static_cast<RequestBody*>(self);
    if (origin != SEEK_SET || offset < 0 || static_cast<size_t>(offset) > body->bytes_.size())
        return CURL_SEEKFUNC_CANTSEEK;
    // Nothing of the body went out yet, or the server answered: going back sends nothing twice.
    long headerBytes = 0;
    const bool answered =
        curl_easy_getinfo(body->easy_, CURLINFO_HEADER_SIZE, &headerBytes) == CURLE_OK && headerBytes > 0;
    if (body->offset_ > 0 && !answered) return CURL_SEEKFUNC_CANTSEEK;
    body->offset_ = static_cast<size_t>(offset);
    return CURL_SEEKFUNC_OK;
}

bool ApplyMethodAndBody(CURL* easy, std::string_view method, RequestBody& body) {
    if (method == "HEAD") return curl_easy_setopt(easy, CURLOPT_NOBODY, 1L) == CURLE_OK;
    bool ok = true;
    if (body.Bytes().empty() && method != "POST") {
        ok = curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    } else {
        // libcurl sends a body only with POST; another method name goes in as a custom request.
        ok = curl_easy_setopt(easy, CURLOPT_POST, 1L) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                              static_cast<curl_off_t>(body.Bytes().size())) == CURLE_OK &&
             body.Attach(easy);
    }
    bool plainGet = method == "GET" && body.Bytes().empty();
    if (ok && method != "POST" && !plainGet) {
        ok = curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, std::string(method).c_str()) == CURLE_OK;
    }
    return ok;
}

bool ApplyProxy(CURL* easy, std::string_view proxy) {
    std::string address;
    if (!proxy.empty())
        address =
            proxy.find("://") == std::string_view::npos ? "http://" + std::string(proxy) : std::string(proxy);
    // An empty CURLOPT_PROXY means a direct connection, whatever the environment says; the empty
    // bypass list keeps NO_PROXY from the environment out as well.
    return curl_easy_setopt(easy, CURLOPT_PROXY, address.c_str()) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_NOPROXY, "") == CURLE_OK;
}

bool SuppressOwnHeaders(CurlHeaderList& list, std::string_view headerText) {
    bool named[3] = {false, false, false};
    constexpr std::string_view kOwn[3] = {"accept", "content-type", "expect"};
    for (const std::string& line : SplitHeaderLines(headerText)) {
        if (line.find(':') == std::string::npos) continue;
        std::string name = HeaderName(line);
        for (int i = 0; i < 3; ++i) {
            // Equal length plus prefix means the whole name in any case, so "Accept-Encoding" does
            // not count as "Accept".
            if (name.size() == kOwn[i].size() && StartsWithNoCase(name, kOwn[i])) named[i] = true;
        }
    }
    // A name with nothing after its colon tells libcurl to leave that header out.
    if (!named[0] && !list.Append("Accept:")) return false;
    if (!named[1] && !list.Append("Content-Type:")) return false;
    if (!named[2] && !list.Append("Expect:")) return false;
    return true;
}

}  // namespace http
