/*
 * Measures the text side of reading an article list: pattern matching, turning titles into plain
 * text, finding text between markers, and converting between CP936 and UTF-8. Most benchmarks work
 * on the generated page that Page() keeps, so their figures refer to the same bytes.
 * BM_ListExtraction times the whole path into the model, and the smaller benchmarks time single
 * steps of it, which helps to find the step behind a change. Inputs are prepared before the timing
 * loops.
 */
#include <benchmark/benchmark.h>

#include <chrono>

#include "ListPage.h"
#include "RawScan.h"
#include "collect/CollectNames.h"
#include "collect/FetchArticleList.h"
#include "form/MemoryControlModel.h"
#include "text/Cp936.h"
#include "text/HtmlToText.h"
#include "text/RegexObject.h"
#include "text/TextBetween.h"
#include "text/TwoByteText.h"

namespace text::bench {
namespace {

// Generated on the first call and then shared by reference; callers fetch it before their loop, so
// generating it is not timed.
const std::string& Page() {
    static const std::string page = ListPage();
    return page;
}

// Group 1 is the title, up to the nearest closing tag and with its inline markup. The [\S\s]*?
// part must cross line breaks, because outside the long line the generated page puts the item tag
// and its link on different lines.
constexpr const char* kTitlePattern = "<li[^>]*>[\\S\\s]*?<a[^>]*>(.*?)</a>";
// Every second generated link is written in capitals, so a scan finds them all only when it
// ignores case, as RawScan does.
constexpr const char* kAddressPattern = "<a href=\"(.*?)\"";

// A press of the list button without the download: both patterns over the page, every title as
// plain text, the rows into the in-memory model; side by side with the floor, two raw PCRE2-JIT scans
// of the same bytes with the same patterns, so the ratio holds on a busy machine. The time per
// thousand links must not grow with the page.
void BM_ListExtraction(benchmark::State& state) {
    const int links = static_cast<int>(state.range(0));
    const std::string page = links == kListArticles ? Page() : ListPage(links);
    form::MemoryControlModel model;
    const rules::Rule rule{.titlePattern = kTitlePattern, .addressPattern = kAddressPattern};
    const form::ControlName list = collect::kArticleList;
    const RawScan titleScan(kTitlePattern);
    const RawScan addressScan(kAddressPattern);
    using Milliseconds = std::chrono::duration<double, std::milli>;
    Milliseconds spent{};
    Milliseconds floor{};
    size_t floorMatches = 0;
    for (auto _ : state) {
        // Emptying the model is kept out of the time, and is needed in each iteration: without it
        // rows would pile up and the final row count would no longer be that of one page.
        state.PauseTiming();
        model.DeleteAllRows(list);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        // The extraction and the floor scans run back to back in one iteration, so a slow spell of
        // the machine tends to weigh on both and disturbs their ratio less.
        collect::AppendListRows(model, rule, page);
        const auto extracted = std::chrono::steady_clock::now();
        // Each generated link matches both patterns once, so 5,000 links should show 10,000 floor
        // matches. Another number means the patterns and the page no longer fit together.
        floorMatches = titleScan.Matches(page) + addressScan.Matches(page);
        floor += std::chrono::steady_clock::now() - extracted;
        spent += extracted - start;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["rows"] = model.RowCount(list);
    state.counters["floor_matches"] = static_cast<double>(floorMatches);
    // Total time per iteration, scaled to a thousand links: 20 ms over 10 iterations of 5,000
    // links is 2 ms each, or 0.4 ms per thousand. The benchmark's own time column and byte rate
    // also include the floor scans, so extraction_ms is the figure for extraction alone.
    state.counters["ms_per_1000_links"] = spent.count() / iterations / links * 1000;
    state.counters["extraction_ms"] = spent.count() / iterations;
    state.counters["floor_ms"] = floor.count() / iterations;
    state.counters["x_floor"] = spent.count() / floor.count();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
// The sizes differ in shape as well as length: at 1,000 links the whole list is one line, while
// the larger pages have the long line in the middle only.
BENCHMARK(BM_ListExtraction)
    ->ArgName("links")
    ->Arg(1000)
    ->Arg(kListArticles)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond);

// The two patterns and the title conversion alone, without the model.
void BM_ListPatternsAndTitles(benchmark::State& state) {
    const std::string& page = Page();
    for (auto _ : state) {
        RegexObject titles;
        RegexObject addresses;
        titles.Create(kTitlePattern, page);
        addresses.Create(kAddressPattern, page);
        // Matches are counted from 1, and group 1 holds the wanted text. One index serves both
        // objects, which relies on the page giving one title and one address per link in the same
        // order.
        for (int i = 1; i <= titles.MatchCount(); ++i) {
            benchmark::DoNotOptimize(HtmlToText(titles.SubMatch(i, 1)));
            benchmark::DoNotOptimize(addresses.SubMatch(i, 1));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ListPatternsAndTitles)->Unit(benchmark::kMillisecond);

// Leaves out the address pattern, the reading of groups and HtmlToText, so the distance to
// BM_ListPatternsAndTitles is the cost of those.
void BM_RegexTitlesOnly(benchmark::State& state) {
    const std::string& page = Page();
    for (auto _ : state) {
        RegexObject titles;
        titles.Create(kTitlePattern, page);
        benchmark::DoNotOptimize(titles.MatchCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_RegexTitlesOnly)->Unit(benchmark::kMillisecond);

void BM_HtmlToTextTitle(benchmark::State& state) {
    // Argument 0 is a title without tags or references, argument 1 has a tag pair and a reference
    // to resolve. The rate counts the bytes of the CP936 title.
    const std::string title = state.range(0) ? Utf8ToCp936("<em>第7篇：博客文章</em> &amp; 发布")
                                             : Utf8ToCp936("第7篇：博客文章发布采集规则");
    for (auto _ : state) benchmark::DoNotOptimize(HtmlToText(title));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * title.size()));
}
BENCHMARK(BM_HtmlToTextTitle)->Arg(0)->Arg(1);

// An article's markers near the end of a 1 MB page.
void BM_TextBetweenNearEnd(benchmark::State& state) {
    // The heading is appended after the complete page, so a search from the start passes over
    // about 1 MiB before it meets the markers.
    const std::string page = Page() + "<h1 class=\"post-title\">" + Utf8ToCp936("正文标题") + "</h1>";
    const std::string left = "<h1 class=#\xD2\xFD\xBA\xC5post-title#\xD2\xFD\xBA\xC5>";
    for (auto _ : state) benchmark::DoNotOptimize(TextBetween(page, left, "</h1>"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_TextBetweenNearEnd)->Unit(benchmark::kMicrosecond);

// The look over the whole page that lets both list patterns run on its bytes.
void BM_TwoByteCheckPage(benchmark::State& state) {
    const std::string& page = Page();
    for (auto _ : state) benchmark::DoNotOptimize(detail::TwoByteCharactersOnly(page));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_TwoByteCheckPage)->Unit(benchmark::kMicrosecond);

void BM_Cp936ToUtf8Page(benchmark::State& state) {
    const std::string& page = Page();
    for (auto _ : state) benchmark::DoNotOptimize(Cp936ToUtf8(page));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_Cp936ToUtf8Page)->Unit(benchmark::kMicrosecond);

void BM_Utf8ToCp936Page(benchmark::State& state) {
    // The rate counts input bytes, here UTF-8. A Chinese character takes three bytes in UTF-8 and
    // two in CP936, so the byte rates of the two directions do not compare directly.
    const std::string utf8 = Cp936ToUtf8(Page());
    for (auto _ : state) benchmark::DoNotOptimize(Utf8ToCp936(utf8));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_Utf8ToCp936Page)->Unit(benchmark::kMicrosecond);

// Text without markup: every character is a two-byte one.
std::string ChineseText() {
    // Whole sentences of 18 characters, 36 bytes in CP936, are added until the size reaches a
    // million: 27,778 of them make 1,000,008 bytes, and no character is cut in half.
    std::string text;
    while (text.size() < 1'000'000) text += Utf8ToCp936("采集规则中的标题与正文，发布到博客。");
    return text;
}

void BM_Cp936ToUtf8Chinese(benchmark::State& state) {
    const std::string text = ChineseText();
    for (auto _ : state) benchmark::DoNotOptimize(Cp936ToUtf8(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Cp936ToUtf8Chinese)->Unit(benchmark::kMicrosecond);

void BM_Utf8ToCp936Chinese(benchmark::State& state) {
    const std::string utf8 = Cp936ToUtf8(ChineseText());
    for (auto _ : state) benchmark::DoNotOptimize(Utf8ToCp936(utf8));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_Utf8ToCp936Chinese)->Unit(benchmark::kMicrosecond);

// Takes the same input as BM_Utf8ToCp936Page but goes in by the name of the charset, so comparing
// the two shows what that route adds.
void BM_DecodeUtf8Page(benchmark::State& state) {
    const std::string utf8 = Cp936ToUtf8(Page());
    for (auto _ : state) benchmark::DoNotOptimize(DecodeToCp936(utf8, "UTF-8"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_DecodeUtf8Page)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace text::bench

BENCHMARK_MAIN();
