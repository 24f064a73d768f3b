// Throughput, peak memory and per-request cost of the two request routines against a loopback
// server. The peak is counted through operator new on top of what was held before the call and
// given as a multiple of the body size. The body grows in one buffer (reserved from Content-Length)
// and an undecoded page keeps that buffer, so both routines stay near 1; a page decoded from UTF-8
// needs the converter's copies on top.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "CountingAllocator.h"
#include "http/ObjectFetch.h"
#include "http/RequestObject.h"
#include "http/SessionFetch.h"
#include "support/ScriptedServer.h"

namespace {

// Three uses share this number: the size served, the size a fetch must return, and the divisor of
// the peak ratio. Changing it here keeps them in step; a literal in any one place would not.
constexpr std::size_t kLargeBody = 10 * 1024 * 1024;

// Builds the four responses once, before any measurement, and captures them by shared pointer, so
// answering a request passes on a pointer to a finished string. The large ones are therefore part
// of the memory already held when a measurement takes its starting figure.
struct Loopback {
    Loopback() {
        std::string body(kLargeBody, 'a');
        auto sized = std::make_shared<const std::string>(testsupport::Respond("200 OK", body));
        // With no Content-Length, the body ends where the connection closes. A client cannot know
        // the size in advance and has to grow its buffer as bytes arrive.
        auto unsized =
            std::make_shared<const std::string>("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
        // The meta tag is 22 bytes long, so tag and filler together come to exactly kLargeBody.
        // All of it is ASCII, which has the same length in UTF-8 and CP936, so the size check
        // after decoding still holds.
        auto utf8 = std::make_shared<const std::string>(
            testsupport::Respond("200 OK", "<meta charset=\"utf-8\">" + std::string(kLargeBody - 22, 'a')));
        auto small =
            std::make_shared<const std::string>(testsupport::Respond("200 OK", "<html>small</html>"));
        server.Handle([sized, unsized, utf8, small](const testsupport::RawRequest& request) {
            if (request.target == "/large") return testsupport::Reply::Shared(sized);
            if (request.target == "/large-unsized") return testsupport::Reply::Shared(unsized);
            if (request.target == "/large-utf8") return testsupport::Reply::Shared(utf8);
            // Any other target gets the small page, so a mistyped large path is answered too; the
            // size check in the large benchmarks is what shows the mistake.
            return testsupport::Reply::Shared(small);
        });
    }
    testsupport::ScriptedServer server;
};

// Constructed on the first call and shared by all benchmarks. Callers ask for the URL before their
// timing loop, which keeps the building of the large strings out of the first measured iteration.
Loopback& Server() {
    static Loopback loopback;
    return loopback;
}

template <typename Fetch>
void MeasureLargeBody(benchmark::State& state, const std::string& path, Fetch fetch) {
    const std::string url = Server().server.BaseUrl() + path;
    double worstPeak = 0;
    for (auto _ : state) {
        // The reset comes before the reading of the held bytes. In the opposite order, memory
        // released between the two calls could leave the peak below `before`, and the unsigned
        // subtraction would wrap to a huge number.
        benchhttp::ResetPeak();
        std::size_t before = benchhttp::HeldBytes();
        std::string result = fetch(url);
        // A truncated or wrongly decoded body would pass for a quick, lean fetch, so a wrong
        // length marks the run as an error.
        if (result.size() != kLargeBody) state.SkipWithError("short body");
        // Extra memory as a multiple of the body: 10 MiB above the start gives 1.0, a second full
        // copy alive at the same moment gives 2.0. The highest iteration is reported, not the
        // mean.
        double peak = static_cast<double>(benchhttp::PeakBytes() - before) / kLargeBody;
        if (peak > worstPeak) worstPeak = peak;
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLargeBody));
    state.counters["peak_x_body"] = worstPeak;
}

void SessionFetchLargeBody(benchmark::State& state) {
    MeasureLargeBody(state, "/large", [](const std::string& url) { return http::SessionFetch(url).body; });
}

void SessionFetchLargeBodyWithoutLength(benchmark::State& state) {
    MeasureLargeBody(state, "/large-unsized",
                     [](const std::string& url) { return http::SessionFetch(url).body; });
}

void SessionFetchLargeUtf8Page(benchmark::State& state) {
    MeasureLargeBody(state, "/large-utf8",
                     [](const std::string& url) { return http::SessionFetch(url).body; });
}

// libcurl's write callback: returning anything but the number of bytes received makes libcurl
// abort the transfer. `target` is the pointer set as CURLOPT_WRITEDATA; setopt does not check its
// type, so the cast here must match what the caller passes.
size_t AppendBytes(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// The floor: libcurl alone, the body into memory, nothing decoded.
std::string CurlIntoMemory(const std::string& url) {
    std::string body;
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(easy);
    // The easy handle owns its connection cache, so cleaning it up closes the connection, and each
    // call pays for a new connect as well as the transfer.
    curl_easy_cleanup(easy);
    return body;
}

// The 10 MB UTF-8 page fetched and decoded, beside libcurl's fetch of it in the same iteration.
void SessionFetchLargeUtf8PageBesideLibcurl(benchmark::State& state) {
    const std::string url = Server().server.BaseUrl() + "/large-utf8";
    std::chrono::duration<double, std::milli> ours{}, floor{};
    double worstPeak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The temporary string is freed at the end of this statement, before `between` is read.
        // Its release counts towards the floor, and its 10 MiB are gone before the peak
        // measurement of the other fetch begins.
        benchmark::DoNotOptimize(CurlIntoMemory(url));
        const auto between = std::chrono::steady_clock::now();
        benchhttp::ResetPeak();
        const std::size_t before = benchhttp::HeldBytes();
        std::string page = http::SessionFetch(url).body;
        worstPeak = std::max(worstPeak, static_cast<double>(benchhttp::PeakBytes() - before) / kLargeBody);
        // Read while `page` is still alive, so freeing the page is not part of this time.
        ours += std::chrono::steady_clock::now() - between;
        floor += between - start;
        if (page.size() != kLargeBody) state.SkipWithError("short body");
    }
    const auto iterations = static_cast<double>(state.iterations());
    // The time column of this benchmark covers both fetches, so the separate figures are given
    // here. The ratio is taken from the totals: 60 ms against 20 ms gives 3.
    state.counters["ms"] = ours.count() / iterations;
    state.counters["libcurl_ms"] = floor.count() / iterations;
    state.counters["x_libcurl"] = ours.count() / floor.count();
    state.counters["peak_x_body"] = worstPeak;
}

void ObjectFetchLargeBody(benchmark::State& state) {
    MeasureLargeBody(state, "/large", [](const std::string& url) { return http::ObjectFetch(url).body; });
}

void SessionFetchSmallGet(benchmark::State& state) {
    const std::string url = Server().server.BaseUrl() + "/small";
    for (auto _ : state) benchmark::DoNotOptimize(http::SessionFetch(url));
    state.SetItemsProcessed(state.iterations());
}

void ObjectFetchSmallGet(benchmark::State& state) {
    const std::string url = Server().server.BaseUrl() + "/small";
    for (auto _ : state) benchmark::DoNotOptimize(http::ObjectFetch(url));
    state.SetItemsProcessed(state.iterations());
}

// The blog's posts: a form body of an article's size, one request after another to one host.
void ObjectFetchSmallPost(benchmark::State& state) {
    const std::string url = Server().server.BaseUrl() + "/small";
    const std::string form = "title=t&content=" + std::string(20 * 1024, 'c');
    // The form is 16 bytes of field names and values plus 20,480 of content, built once outside
    // the loop; the options are put together anew for each request.
    for (auto _ : state) benchmark::DoNotOptimize(http::ObjectFetch(url, {.method = 1, .postBytes = form}));
    state.SetItemsProcessed(state.iterations());
}

// Differs from ObjectFetchSmallGet only in handing the same RequestObject to each call, so the gap
// between the two is what keeping one object saves. The object is declared outside the loop and
// outlives the calls that point to it.
void ObjectFetchSmallGetOnOneRequestObject(benchmark::State& state) {
    const std::string url = Server().server.BaseUrl() + "/small";
    http::RequestObject object;
    for (auto _ : state) benchmark::DoNotOptimize(http::ObjectFetch(url, {.requestObject = &object}));
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Wall-clock time is used for the large bodies because the default, the CPU time of the calling
// thread, leaves out waiting for the server. The small requests below keep that default, so their
// items per second are requests per CPU second.
BENCHMARK(SessionFetchLargeBody)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SessionFetchLargeBodyWithoutLength)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SessionFetchLargeUtf8Page)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SessionFetchLargeUtf8PageBesideLibcurl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ObjectFetchLargeBody)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SessionFetchSmallGet)->Unit(benchmark::kMicrosecond);
BENCHMARK(ObjectFetchSmallGet)->Unit(benchmark::kMicrosecond);
BENCHMARK(ObjectFetchSmallPost)->Unit(benchmark::kMicrosecond);
BENCHMARK(ObjectFetchSmallGetOnOneRequestObject)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
