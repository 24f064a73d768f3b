// bench_collect_ceiling <blog address> <site address> <articles>: the fastest a batch can go on this
// machine. libcurl alone logs into the fake blog once and then, per article, GETs the article page and
// POSTs the form the program sends for it, both on kept connections as the program keeps them (its
// saves refuse libcurl's unasked resend through the body callback, which costs nothing here). Prints
// "<seconds> <saved articles>".
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "blog/FillPublishTemplate.h"
#include "text/Cp936.h"

namespace {

// libcurl may call this several times per response, so it appends. Returning any count other than
// the bytes received would make libcurl fail the transfer.
size_t Append(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// The right mark is searched only after the end of the left one, so a quote inside the left mark
// cannot end the value. Empty when either mark is missing.
std::string Between(std::string_view text, std::string_view left, std::string_view right) {
    const size_t start = text.find(left);
    if (start == std::string_view::npos) return {};
    const size_t from = start + left.size();
    const size_t end = text.find(right, from);
    return end == std::string_view::npos ? std::string() : std::string(text.substr(from, end - from));
}

// One libcurl handle with the body of its latest response. Reusing it keeps the connection and
// cookies from call to call. It cannot be copied, because libcurl holds the address of `body` and
// the destructor frees the handle.
struct Handle {
    CURL* easy = curl_easy_init();
    std::string body;
    Handle() {
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        // Setting this option switches on the cookie engine, so what the login sets goes out with
        // the later requests.
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    }
    ~Handle() { curl_easy_cleanup(easy); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    long Get(const std::string& url) {
        body.clear();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        // Puts the handle back to GET; after the login's POST it would otherwise keep that method.
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return Perform();
    }
    long Post(const std::string& url, const std::string& form, curl_slist* headers) {
        body.clear();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        // libcurl keeps only the pointer, so `form` must live until Perform returns. Setting it
        // also makes the request a POST.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, form.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        const long status = Perform();
        // The caller frees the list after this call, so the handle must not keep pointing at it.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
        return status;
    }
    long Perform() {
        long status = 0;
        // A failed transfer leaves 0, which matches neither the 200 nor the 302 that callers test
        // for.
        if (curl_easy_perform(easy) == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        return status;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::string blog = argv[1];
    const std::string site = argv[2];
    const int articles = std::stoi(argv[3]);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    int saved = 0;
    const auto start = std::chrono::steady_clock::now();
    {
        // Both handles end with this block, before curl_global_cleanup and before the clock is
        // read, so the time covers login, articles and closing.
        Handle blogHandle;
        Handle siteHandle;
        // Redirects are not followed by default, so the 302 itself arrives here as the sign of
        // success.
        if (blogHandle.Post(blog + "/admin/index.php?action=login", "user=admin&pw=secret", nullptr) != 302)
            return 1;
        // The token and author are read from this page once and reused for every article.
        blogHandle.Get(blog + "/admin/write_log.php");
        const std::string token = Between(blogHandle.body, "token\" value=\"", "\"");
        const std::string author = Between(blogHandle.body, "author\" value=", " ");
        for (int i = 0; i < articles; ++i) {
            // A page that cannot be fetched is left out of `saved`, but its time still counts.
            if (siteHandle.Get(site + "/a/" + std::to_string(i) + ".html") != 200) continue;
            // Refers to the handle's own buffer, which the next Get clears, so the fields are cut
            // from it before then.
            const std::string& page = siteHandle.body;
            blog::PublishFields fields{
                .title = text::Cp936ToUtf8(Between(page, "<h1 class=\"title\">", "</h1>")),
                .content = text::Cp936ToUtf8(Between(page, "<div id=\"content\">", "</div><!-- content -->")),
                .tags = "tag",
                .category = "1",
                .time = "2026-01-01 00:00:00"};
            const blog::FilledBody form = blog::FillPublishTemplate(fields, token, author);
            curl_slist* headers = curl_slist_append(nullptr, form.ContentTypeHeader().c_str());
            if (blogHandle.Post(blog + "/admin/save_log.php?action=add", form.body, headers) == 302) ++saved;
            curl_slist_free_all(headers);
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // RunCeiling parses this line by position: seconds first, then the count.
    std::printf("%.6f %d\n", elapsed.count(), saved);
    curl_global_cleanup();
    return 0;
}
