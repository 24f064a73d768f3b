#pragma once
// libcurl handles owned by RAII wrappers, and the options every request of ours shares.

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace http {

struct CurlEasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct CurlMultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlEasyPtr = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlMultiPtr = std::unique_ptr<CURLM, CurlMultiDeleter>;

// A header list for CURLOPT_HTTPHEADER; Append is false when memory ran out.
class CurlHeaderList {
public:
    bool Append(const std::string& line);
    curl_slist* get() const { return list_.get(); }

private:
    std::unique_ptr<curl_slist, CurlListDeleter> list_;
};

// Initialises libcurl once for the process (safe from any thread); false when that failed.
bool EnsureCurlReady();

// The address as libcurl takes it: UTF-8, with bytes outside printable ASCII after the host
// percent-encoded. nullopt when it cannot be split or its scheme is neither http nor https.
std::optional<std::string> PrepareAddress(std::string_view programTextUrl);

// Every byte of the UTF-8 text outside printable ASCII (blanks and controls too) as %XX.
std::string PercentEncodeOutsidePrintableAscii(std::string_view utf8);

// Options every request carries: only http and https, also for redirects; HTTP/1.1; no cookie
// engine, no content decoding, no proxy from the environment; certificates checked as libcurl does
// by default (nothing here turns that off). Redirects are followed (at most 10) unless told not to.
bool ApplyCommonOptions(CURL* easy);
bool ApplyRedirects(CURL* easy, bool follow);

// A request's body as libcurl reads it: once. libcurl sends a request again, unasked, when the kept
// connection it reused gives no answer, and the server may well have acted on the first copy (a
// front server that forwards a save and then drops the line). This body cannot be read a second
// time before the server has answered, so such a request fails instead of going out twice; after
// an answer (an authentication challenge, a redirect that keeps the method) it can. It must stay
// where it is while its request runs.
class RequestBody {
public:
    explicit RequestBody(std::string bytes = {}) : bytes_(std::move(bytes)) {}
    RequestBody(const RequestBody&) = delete;
    RequestBody& operator=(const RequestBody&) = delete;

    const std::string& Bytes() const { return bytes_; }
    void SetBytes(std::string bytes) {
        bytes_ = std::move(bytes);
        offset_ = 0;
    }
    // The handle's read and seek callbacks point at this body.
    bool Attach(CURL* easy);

private:
    static size_t Read(char* buffer, size_t size, size_t count, void* self);
    static int Seek(void* self, curl_off_t offset, int origin);

    std::string bytes_;
    size_t offset_ = 0;
    CURL* easy_ = nullptr;
};

// The method and the body: the body is sent whatever the method, except with HEAD.
bool ApplyMethodAndBody(CURL* easy, std::string_view method, RequestBody& body);

// A named proxy, host:port, for http and https addresses alike; empty: a direct connection.
bool ApplyProxy(CURL* easy, std::string_view proxy);

// libcurl adds "Accept", "Content-Type" and "Expect" lines of its own when the request has none;
// the platform client does not, so these are switched off unless the header lines name them.
bool SuppressOwnHeaders(CurlHeaderList& list, std::string_view headerText);

}  // namespace http
