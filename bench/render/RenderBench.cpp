// bench_render [pages]: what opening source pages in the browser costs. The first page includes the
// helper's and the browser's start; each next page reuses them. Also the helper's peak memory over
// all its processes, and a plain fetch of the same page for comparison. Prints figures, never fails
// on a time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "http/SessionFetch.h"
#include "rendering/RenderHelper.h"
#include "support/FakeSourceSite.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Twenty links written by a script as the page loads, as a script-built list page does.
std::string ScriptListPage() {
    return "<html><head><meta charset=\"utf-8\"></head><body><ul id=\"list\"></ul><script>"
           "var list = document.getElementById('list');"
           "for (var i = 1; i <= 20; ++i) {"
           "  var item = document.createElement('li'), a = document.createElement('a');"
           "  a.href = '/a' + i + '.html'; a.textContent = '文章' + i; a.className = 'item';"
           "  item.appendChild(a); list.appendChild(item);"
           "}</script></body></html>";
}

struct Figures {
    double median = 0, worst = 0, mean = 0;
};

Figures Summarise(std::vector<double> times) {
    if (times.empty()) return {};
    std::sort(times.begin(), times.end());
    Figures figures{.median = times[times.size() / 2], .worst = times.back()};
    for (double time : times) figures.mean += time / static_cast<double>(times.size());
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    testsupport::FakeSourceSite site;
    site.SetPage("/list.html", ScriptListPage());
    const std::string address = site.Url("/list.html");

    rendering::RenderHelper helper({.program = QUILLMERE_RENDER_PROGRAM, .pagesPerProcess = pages + 1});
    const rendering::RenderRequest request{.address = address, .waitFor = "a.item"};
    int failures = 0;
    Clock::time_point start = Clock::now();
    failures += helper.Render(request).failure != rendering::RenderFailure::None;
    const double first = MillisecondsSince(start);

    std::vector<double> next;
    for (int page = 1; page < pages; ++page) {
        start = Clock::now();
        failures += helper.Render(request).failure != rendering::RenderFailure::None;
        next.push_back(MillisecondsSince(start));
    }
    const std::uint64_t peak = helper.PeakMemoryBytes();
    const std::uint64_t last = helper.MemoryBytes();
    helper.Stop();

    std::vector<double> plain;
    for (int page = 0; page < std::min(pages, 50); ++page) {
        start = Clock::now();
        http::SessionFetch(address);
        plain.push_back(MillisecondsSince(start));
    }

    const Figures rendered = Summarise(next);
    const Figures fetched = Summarise(plain);
    std::printf("rendered pages: %d (failed %d)\n", pages, failures);
    std::printf("first page (helper and browser start included): %.1f ms\n", first);
    std::printf("next page: median %.1f ms, mean %.1f ms, worst %.1f ms\n", rendered.median, rendered.mean,
                rendered.worst);
    std::printf("helper memory, all its processes: peak %.0f MB, after the last page %.0f MB\n",
                static_cast<double>(peak) / 1048576.0, static_cast<double>(last) / 1048576.0);
    std::printf("plain fetch of the same page: median %.2f ms, worst %.2f ms\n", fetched.median,
                fetched.worst);
    return 0;
}
