// What a run pays before its first article for not posting twice: the history read through and
// given a write it takes back, the blog's lock, and the blog's key of an address.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "history/BlogKey.h"
#include "history/BlogLock.h"
#include "history/HistoryTrust.h"
#include "history/PublishHistory.h"
#include "support/TemporaryHome.h"

namespace {

// A history of `rows` saved articles, as years of daily runs leave it.
std::filesystem::path HistoryOf(test_support::TemporaryHome& home, int rows) {
    const std::filesystem::path file = home.Root() / ("history-" + std::to_string(rows) + ".sqlite");
    history::PublishHistory history;
    history.Open(file);
    sqlite3_exec(history.Database(), "BEGIN", nullptr, nullptr, nullptr);
    for (int row = 0; row < rows; ++row)
        history.Record({.blog = "http://blog.example.com",
                        .source = "http://news.example.com/2026/" + std::to_string(row) + ".html",
                        .title = "一篇采集来的文章的标题 " + std::to_string(row),
                        .time = "2026-01-02 03:04:05",
                        .saved = true,
                        .answer = "ok"});
    sqlite3_exec(history.Database(), "COMMIT", nullptr, nullptr, nullptr);
    return file;
}

void BM_CheckHistory(benchmark::State& state) {
    test_support::TemporaryHome home;
    home.Create("quillmere-bench-history");
    const std::filesystem::path file = HistoryOf(home, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(history::CheckHistoryFile(file).state);
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}
BENCHMARK(BM_CheckHistory)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TakeBlogLock(benchmark::State& state) {
    test_support::TemporaryHome home;
    home.Create("quillmere-bench-lock");
    for (auto _ : state) {
        history::BlogLock lock;
        benchmark::DoNotOptimize(lock.TryTake("http://blog.example.com", "quillmere-batch"));
    }
}
BENCHMARK(BM_TakeBlogLock)->Unit(benchmark::kMicrosecond);

void BM_BlogKey(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(history::BlogKey("https://Blog.Example.com:443/emlog/"));
}
BENCHMARK(BM_BlogKey);

}  // namespace

BENCHMARK_MAIN();
