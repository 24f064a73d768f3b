#pragma once
// libcurl handles owned by RAII wrappers, and the options every request of ours shares.

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// The method and the body: the body is sent whatever the method, except with HEAD. Anything but a
// plain GET or HEAD goes out on a new connection, so that libcurl never repeats it by itself.
bool ApplyMethodAndBody(CURL* easy, std::string_view method, const std::string& body);

// A named proxy, host:port, for http and https addresses alike; empty: a direct connection.
bool ApplyProxy(CURL* easy, std::string_view proxy);

// libcurl adds "Accept", "Content-Type" and "Expect" lines of its own when the request has none;
// the platform client does not, so these are switched off unless the header lines name them.
bool SuppressOwnHeaders(CurlHeaderList& list, std::string_view headerText);

}  // namespace http
