// quillmere-batch's run, in this process, over the benchmark's servers with the history on or off,
// beside the libcurl ceiling measured right before and right after it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "BatchServers.h"
#include "BenchPages.h"
#include "CeilingRun.h"
#include "batchrun/BatchConsole.h"
#include "batchrun/BatchRun.h"
#include "form/MemoryControlModel.h"
#include "rules/RuleFile.h"
#include "support/TemporaryHome.h"
#include "text/Cp936.h"

namespace collectbench {
namespace {

// Fills a model held in memory with the rule's boxes and saves it as a rule file, so no window is
// needed. Returns an empty path when saving fails, which the caller checks for.
std::filesystem::path WriteRule(const std::filesystem::path& folder, const std::string& listAddress) {
    form::MemoryControlModel model;
    // The constants and names here are UTF-8, while the boxes are given CP936, as is the path
    // passed to SaveRuleFile.
    const auto set = [&model](form::ControlName box, std::string_view utf8) {
        model.SetText(box, text::Utf8ToCp936(utf8));
    };
    set("编辑框9", listAddress);
    set("编辑框8", kListTitlePattern);
    set("编辑框12", kListAddressPattern);
    set("编辑框1", kTitleLeft);
    set("编辑框2", kTitleRight);
    set("编辑框3", kContentLeft);
    set("编辑框4", kContentRight);
    const std::filesystem::path path = folder / "rule.ini";
    if (!rules::SaveRuleFile(model, text::Utf8ToCp936(path.string()), rules::kExportExclusionList)) return {};
    return path;
}

// Servers, password file and rule file are set up once, outside the measured time. Each iteration
// times only the batch run and sets its rate against the ceiling's.
void BM_BatchRunner(benchmark::State& state) {
    const int articles = static_cast<int>(state.range(0));
    const auto size = static_cast<std::size_t>(state.range(1));
    test_support::TemporaryHome home;
    if (!home.Create("quillmere-bench")) {
        state.SkipWithError("no temporary folder");
        return;
    }
    BatchServers servers(articles, size);
    if (!servers.Started()) {
        state.SkipWithError("the servers did not start");
        return;
    }
    const std::filesystem::path passwordFile = home.Root() / "password";
    test_support::WriteBytes(passwordFile, "secret\n");
    std::filesystem::permissions(passwordFile, std::filesystem::perms::owner_read);
    batchrun::BatchOptions options;
    options.blogAddress = servers.BlogAddress();
    options.account = "admin";
    options.ruleFile = WriteRule(home.Root(), servers.SiteAddress() + "/list.html").string();
    if (options.ruleFile.empty()) {
        state.SkipWithError("the rule file could not be written");
        return;
    }
    options.addressPrefix = servers.SiteAddress();
    options.passwordFrom = batchrun::PasswordFrom::File;
    options.passwordFile = passwordFile.string();
    // Pauses or image downloads would add work that the ceiling does not do, and the two rates
    // would no longer compare.
    options.pauseSeconds = 0;
    options.localiseImages = false;
    // The benchmark's argument says whether history is on, the option whether it is off: 0 becomes
    // true.
    options.noHistory = state.range(2) == 0;
    for (auto _ : state) {
        // Takes both of the console's streams, so the run's messages stay out of the benchmark's
        // report.
        std::FILE* out = std::tmpfile();
        // The constructor already runs the first ceiling, so it must stand before the clock
        // starts. The second one runs in AfterRun, once the elapsed time has been taken.
        const CeilingAround ceilingRun(articles, size);
        const auto start = std::chrono::steady_clock::now();
        int status = 0;
        {
            // The console is destroyed inside this block, so whatever it does on closing falls
            // within the measured time.
            batchrun::BatchConsole console({.out = out, .err = out, .progress = false});
            status = batchrun::RunBatch(options, console);
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        std::fclose(out);
        // The rate below counts all `articles`, so it holds only for a run that published every
        // one.
        if (status != batchrun::kExitAllPublished)
            state.SkipWithError("the run did not publish every article");
        state.SetIterationTime(elapsed.count());
        const double rate = articles / elapsed.count();
        const double ceiling = ceilingRun.AfterRun();
        state.counters["articles_per_s"] = rate;
        state.counters["ceiling_articles_per_s"] = ceiling;
        // A run of 1000 articles in 4 s makes 250 per second; beside a ceiling of 500 that gives
        // 0.5. A ceiling that could not run gives 0 instead of a division by zero.
        state.counters["x_ceiling"] = ceiling > 0 ? rate / ceiling : 0;
    }
    // The ceiling runs save to servers of their own, so this count comes from the batch run alone.
    state.counters["saved"] = static_cast<double>(servers.Status().savedArticles);
}
// One iteration each, because the servers outlive the loop: a second run would meet a blog already
// filled by the first. Manual time makes the report use SetIterationTime, which leaves the ceiling
// runs out.
BENCHMARK(BM_BatchRunner)
    ->ArgNames({"articles", "bytes", "history"})
    ->Args({1000, 20 * 1024, 1})
    ->Args({1000, 20 * 1024, 0})
    ->Args({10000, 20 * 1024, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace collectbench
