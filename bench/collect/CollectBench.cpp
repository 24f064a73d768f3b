// Collection at the sizes a heavy user reaches: a batch of a thousand articles, a list page of five
// thousand rows, and queues and logs of ten thousand lines, all in the real window offscreen against
// loopback servers.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <atomic>
#include <filesystem>
#include <thread>

#include "BatchServers.h"
#include "BenchPages.h"
#include "BenchWindow.h"
#include "CeilingRun.h"
#include "collect/ArticleCutting.h"
#include "collect/BatchPublisher.h"
#include "collect/ContentRules.h"
#include "collect/PublishQueue.h"
#include "form/ControlTable.h"
#include "support/FakeEmlog.h"
#include "support/FakeSourceSite.h"

namespace collectbench {
namespace {

void TypeArticleRule(BenchWindow& w, const std::string& prefix) {
    w.Type("编辑框1", kTitleLeft);
    w.Type("编辑框2", kTitleRight);
    w.Type("编辑框3", kContentLeft);
    w.Type("编辑框4", kContentRight);
    w.Model().SetChecked("选择框2", true);
    w.Type("编辑框14", prefix);
    w.Type("编辑框21", kImageLeft);
    w.Type("编辑框22", kImageRight);
    w.Type("编辑框23", kImageLeft);
    w.Type("编辑框24", kImageRight);
}

bool LogIn(BenchWindow& w, const std::string& blogAddress) {
    w.Type("编辑框7", blogAddress);
    w.Type("编辑框_帐号1", "admin");
    w.Type("编辑框_密码", "secret");
    w.Click("按钮_登录");
    w.Model().SetComboIndex("组合框_分类", 1);
    w.Type("编辑框_文章标签", "标签");
    return w.Model().ComboCount("组合框_分类") > 1;
}

// Five content rules of the kinds owners set up first, each doing its work on every article: an ad
// block and a share block cut out, scripts and links taken out, a text and a pattern replaced, a
// line added.
collect::ContentProcessing FiveContentRules() {
    using collect::ContentRuleKind;
    return {
        .rules = {{.kind = ContentRuleKind::RemoveBetween, .find = Cp936("<p>原图"), .replacement = "</p>"},
                  {.kind = ContentRuleKind::RemoveElements,
                   .elements = collect::kScriptsAndStyles | collect::kLinksKeepingText},
                  {.kind = ContentRuleKind::ReplaceText, .find = Cp936("测试"), .replacement = Cp936("检验")},
                  {.kind = ContentRuleKind::ReplacePattern,
                   .target = collect::RuleTarget::Both,
                   .find = Cp936("第(\\d+)篇"),
                   .replacement = Cp936("No.$1")},
                  {.kind = ContentRuleKind::AddLine, .replacement = Cp936("本文转载自：【网址】")}}};
}

// One run over `range(0)` queued articles of `range(1)` bytes each, the window shown (`range(2)` 1)
// or hidden, with no content rules or the five above (`range(3)` 5), without or with a publishing
// history (`range(4)` 1, a new one): articles per second beside the libcurl ceiling's measured right
// before and after it, the longest the window thread went without serving events, and memory: the program's
// growth over the run (this process) apart from the servers' (theirs).
void BM_BatchPublish(benchmark::State& state) {
    const int articles = static_cast<int>(state.range(0));
    const auto size = static_cast<std::size_t>(state.range(1));
    BatchServers servers(articles, size);
    if (!servers.Started()) {
        state.SkipWithError("the servers did not start");
        return;
    }
    std::string queue;
    for (int i = 0; i < articles; ++i) queue += servers.ArticleUrl(i) + "\r\n";
    BenchWindow w;
    if (!LogIn(w, servers.BlogAddress())) {
        state.SkipWithError("login failed");
        return;
    }
    TypeArticleRule(w, servers.SiteAddress());
    if (state.range(3) == 5) w.runOptions.processing = FiveContentRules();
    char historyFolder[] = "/tmp/quillmere-bench-history-XXXXXX";
    if (state.range(4) == 1) {
        if (!mkdtemp(historyFolder)) {
            state.SkipWithError("no folder for the history");
            return;
        }
        w.runOptions.historyFile = std::filesystem::path(historyFolder) / "publishing-history.sqlite";
    }
    // Hidden, nothing is painted: the difference is what repainting the log costs the run.
    if (state.range(2) == 0) w.window->hide();

    double ceilingRate = 0;
    for (auto _ : state) {
        const CeilingAround ceilingRun(articles, size);
        w.Model().SetText("编辑框6", queue);
        const double residentBefore = ResidentMiB();
        const double serversBefore = servers.Status().residentMiB;
        w.Click("按钮1");
        const ServedRun run = ServeEventsUntil([&] { return !w.Model().Disabled("按钮1"); });
        state.SetIterationTime(run.elapsed.count());
        state.counters["articles_per_s"] = articles / run.elapsed.count();
        state.counters["longest_stall_ms"] = run.longestStall.count();
        state.counters["rss_growth_MiB"] = ResidentMiB() - residentBefore;
        state.counters["servers_rss_growth_MiB"] = servers.Status().residentMiB - serversBefore;
        ceilingRate = ceilingRun.AfterRun();
        state.counters["ceiling_articles_per_s"] = ceilingRate;
        state.counters["x_ceiling"] = ceilingRate > 0 ? articles / run.elapsed.count() / ceilingRate : 0;
    }
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
    state.counters["saved"] = static_cast<double>(servers.Status().savedArticles);
    if (state.range(4) == 1) std::filesystem::remove_all(historyFolder);
}
BENCHMARK(BM_BatchPublish)
    ->ArgNames({"articles", "bytes", "shown", "content_rules", "history"})
    ->Args({1000, 20 * 1024, 1, 0, 0})
    ->Args({1000, 20 * 1024, 0, 0, 0})
    ->Args({1000, 20 * 1024, 0, 5, 0})
    ->Args({1000, 20 * 1024, 0, 0, 1})
    ->Args({1000, 20 * 1024, 1, 0, 1})
    ->Args({10000, 20 * 1024, 1, 0, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// 按钮3 over a list page of `range(0)` articles and `range(1)` bytes, with the list in view; the window
// thread does the work and serves its events in between.
void BM_FetchArticleList(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    testsupport::FakeSourceSite site;
    site.SetPage("/list.html", ListPage(rows, static_cast<std::size_t>(state.range(1))));
    BenchWindow w;
    w.Model().SetCurrentPage(form::kCollectPage);
    w.Type("编辑框9", site.Url("/list.html"));
    w.Type("编辑框8", kListTitlePattern);
    w.Type("编辑框12", kListAddressPattern);
    double longestStall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Model().DeleteAllRows("超级列表框1");
        QCoreApplication::processEvents();
        state.ResumeTiming();
        StallWatch watch;
        w.Click("按钮3");
        longestStall = std::max(longestStall, watch.LongestStall().count());
    }
    state.counters["rows"] = w.Model().RowCount("超级列表框1");
    state.counters["longest_stall_ms"] = longestStall;
}
BENCHMARK(BM_FetchArticleList)
    ->ArgNames({"rows", "bytes"})
    ->Args({500, 100 * 1024})
    ->Args({5000, 1024 * 1024})
    ->Unit(benchmark::kMillisecond);

// The content rules alone on one article's content of `range(1)` bytes: all five (`range(0)` -1) or
// only the one at that index, in microseconds per article.
void BM_ContentRules(benchmark::State& state) {
    collect::ContentProcessing processing = FiveContentRules();
    if (state.range(0) >= 0) processing.rules = {processing.rules[static_cast<std::size_t>(state.range(0))]};
    const std::string page = ArticlePage(7, static_cast<std::size_t>(state.range(1)));
    rules::Rule rule;
    rule.titleLeft = kTitleLeft;
    rule.titleRight = kTitleRight;
    rule.contentLeft = kContentLeft;
    rule.contentRight = kContentRight;
    const collect::CutArticleText cut = collect::CutArticle(rule, page);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            collect::ApplyContentRules(processing.rules, {cut.title, cut.content},
                                       {.title = cut.title, .address = "http://s/a", .date = "d"}));
    }
}
BENCHMARK(BM_ContentRules)
    ->ArgNames({"rule", "bytes"})
    ->ArgsProduct({{-1, 0, 1, 2, 3, 4}, {20 * 1024}})
    ->Unit(benchmark::kMicrosecond);

// 按钮1's queuing of every ticked row, without the run that would follow.
void BM_QueueCheckedRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    BenchWindow w;
    form::ControlModel& model = w.Model();
    for (int i = 0; i < rows; ++i) {
        const int row = model.InsertRow("超级列表框1", -1);
        const std::string n = std::to_string(i);
        model.SetCellText("超级列表框1", row, 0, n);
        model.SetCellText("超级列表框1", row, 1, Cp936("第" + n + "篇 标题"));
        model.SetCellText("超级列表框1", row, 2, "/article/" + n + ".html");
        model.SetRowChecked("超级列表框1", row, true);
    }
    model.SetChecked("选择框2", true);
    model.SetText("编辑框14", "http://127.0.0.1:8080");
    for (auto _ : state) {
        state.PauseTiming();
        model.SetText("编辑框6", "");
        model.SetText("编辑框13", "");
        state.ResumeTiming();
        collect::QueueCheckedArticles(model);
        // Any call takes in what waits for the boxes' next repaint.
        benchmark::DoNotOptimize(model.Checked("选择框2"));
    }
    if (model.Text("编辑框13").size() < static_cast<size_t>(rows) * 2)
        state.SkipWithError("queue incomplete");
    state.counters["rows_per_s"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_QueueCheckedRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Log lines written from a worker thread, as a run writes them, while the window thread serves, with
// the log in view.
void BM_LogLines(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    BenchWindow w;
    form::ControlModel& model = w.Model();
    model.SetCurrentPage(form::kPublishingPage);
    double longestStall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        model.SetText("编辑框5", "");
        state.ResumeTiming();
        std::atomic<bool> done = false;
        std::thread worker([&] {
            for (int i = 0; i < lines; ++i)
                model.PrependText("编辑框5",
                                  collect::LogLine({.saved = true}, "http://127.0.0.1:8080/article/" +
                                                                        std::to_string(i) + ".html"));
            done = true;
        });
        const ServedRun run = ServeEventsUntil([&] { return done.load(); });
        worker.join();
        // Any call takes in the lines that still wait for the log's next repaint.
        StallWatch watch;
        benchmark::DoNotOptimize(model.Checked("选择框2"));
        longestStall = std::max({longestStall, run.longestStall.count(), watch.LongestStall().count()});
    }
    const size_t lineSize = collect::LogLine({.saved = true}, "http://127.0.0.1:8080/article/0.html").size();
    if (model.Text("编辑框5").size() < static_cast<size_t>(lines) * lineSize)
        state.SkipWithError("log incomplete");
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["lines_per_s"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LogLines)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace collectbench

namespace collectbench {
namespace {

// A thousand calls of one kind from a worker, as a run makes them: what each costs the run.
void OnWorker(benchmark::State& state, const std::function<void(form::ControlModel&)>& call) {
    BenchWindow w;
    form::ControlModel& model = w.Model();
    model.SetCurrentPage(form::kPublishingPage);
    for (auto _ : state) {
        std::atomic<bool> done = false;
        std::thread worker([&] {
            for (int i = 0; i < 1000; ++i) call(model);
            done = true;
        });
        ServeEventsUntil([&] { return done.load(); });
        worker.join();
    }
    state.counters["calls_per_s"] = benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WorkerShowsPageInWorkingBox(benchmark::State& state) {
    const std::string page = ArticlePage(1, 20 * 1024);
    OnWorker(state, [&](form::ControlModel& model) { model.SetText("编辑框11", page); });
}
BENCHMARK(BM_WorkerShowsPageInWorkingBox)->Unit(benchmark::kMillisecond);

void BM_WorkerReadsRuleBox(benchmark::State& state) {
    OnWorker(state, [](form::ControlModel& model) { benchmark::DoNotOptimize(model.Text("编辑框1")); });
}
BENCHMARK(BM_WorkerReadsRuleBox)->Unit(benchmark::kMillisecond);

// The image-address rewrite when the text to replace is common: cost must grow with the page.
void BM_ReplaceCommonText(benchmark::State& state) {
    std::string page;
    for (int i = 0; i < state.range(0); ++i) page += "<p>a b</p>";
    for (auto _ : state) benchmark::DoNotOptimize(collect::ReplaceEveryOccurrence(page, " ", "&nbsp;"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ReplaceCommonText)->Arg(2'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace collectbench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return collectbench::RunWindowBenchmarks(argc, argv);
}
