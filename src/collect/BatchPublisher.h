#pragma once
// Publishing the queued articles in one run on a worker thread of its own. The worker touches the
// window only through the control model (each call carried out on the window thread) and the blog
// only through the session, both of which live until the process ends; it owns nothing the window
// thread destroys, so closing the window ends the process with the worker still running.
//
// The batch runner drives the same run over a control model in memory: BatchPublisher with its
// options is all it needs.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "blog/BlogSession.h"
#include "blog/PostArticle.h"
#include "collect/ArticleChecks.h"
#include "collect/BatchControl.h"
#include "collect/BatchProgress.h"
#include "collect/CollectSettings.h"
#include "collect/ContentProcessing.h"
#include "collect/PageRendering.h"
#include "collect/PublishOptions.h"
#include "form/ControlModel.h"
#include "rules/Rule.h"
#include "text/Clock.h"
#include "text/DateTimeText.h"

namespace collect {

struct BatchRunOptions {
    // The rule the run cuts by, read once before it starts; none: the rule the window shows as the
    // run starts.
    std::optional<rules::Rule> rule{};
    CollectSettings settings{};
    // The configuration's content rules, following pages and source requests.
    ContentProcessing processing{};
    // Asked between articles and during pauses; none: the run cannot be stopped.
    BatchControl* control = nullptr;
    // Called on the worker at the start, after every address and once more at the end.
    std::function<void(const BatchProgress&)> onProgress{};
    // The publishing history; empty: none is kept and nothing is skipped for it.
    std::filesystem::path historyFile{};
    // The caller holds the blog's lock already (the runner takes it before logging in). Otherwise the
    // run takes it first, and when another run has it publishes nothing and says who.
    bool blogLockHeld = false;
    // Status, dates, tags, excerpt and cover of the articles.
    PublishOptions publish{};
    // With publish.useApi: the key of the session's blog (UTF-8), checked before the first article;
    // empty: the run does not start.
    std::string apiKey{};
    // The blog's current time, for the first date of a spread; none: the session's clock. Nullopt
    // leaves the first date to the blog.
    std::function<std::optional<text::DateTime>()> blogNow{};
    // Addresses whose source page failed in several runs are tried again instead of skipped.
    bool retryFailed = false;
    // Which pages the browser opens.
    PageRendering rendering{};
    // The local time of the history's records and of the blog's lock, and the blog's time when the
    // session's clock knows none; it must outlive the run.
    const text::Clock* clock = &text::SystemClock();
    // The program's data folder: the blog's lock goes there when no home folder is known.
    std::filesystem::path dataFolder{};
};

// What the window gives each run: its options as they stand at the press.
using BatchRunSetup = std::function<BatchRunOptions()>;

// The click of 按钮1: begins the session's run at once (a second click cannot start a second run, a
// login cannot move the run to another blog), disables 按钮1 and 按钮_登录 to show it, queues the ticked
// rows, brings the publishing page forward and starts BatchPublisher on a detached thread. Returns without
// waiting. Does nothing while the session's run is in progress; with no ticked row and an empty queue, a rule
// with an empty marker (RuleChecks.h), or while a login is under way, it starts nothing and says why.
void StartBatchPublishing(form::ControlModel& model, blog::BlogSession& session,
                          const BatchRunSetup& setup = {});

// One run: every address of the queue in 编辑框6, read once, fetched, cut, published to the session's
// blog as the run starts (no login can move it meanwhile), and logged on top of 编辑框5. Each handled address
// leaves the top of the queue (and its title the top of 编辑框13); an address this run saved, or (with
// skipPublished) the history says was saved to this blog, is skipped. A stop ends the run after the article
// in hand and empties the queue. When the first five articles all fail to cut out the same part, the rule no
// longer fits the site: the run stops with a log line and a message saying so. When the blog's API turns
// down the run's first save as a request (switched off, a wrong key, a parameter it does not take), the
// run ends at its log line with a message, the queue as it was, and reports itself refused. Otherwise
// the last log line is the summary; 按钮_登录 and 按钮1 are enabled again after it. Runs on the worker
// thread.
void BatchPublisher(form::ControlModel& model, blog::BlogSession& session, const BatchRunOptions& options);
// The same with every option at its default. Not a default argument: GCC 12 at -O3 takes the string
// members of a temporary options value for uninitialised (callers fill a named one by field).
void BatchPublisher(form::ControlModel& model, blog::BlogSession& session);

// "成功：" for a saved article, otherwise "失败：", then the address, the reason of a failure in
// full-width parentheses when one is known, and CR LF, in program text. A saved article's `note`
// (how many of its images stayed remote) takes the reason's place.
std::string LogLine(const blog::PublishOutcome& outcome, std::string_view address,
                    std::string_view note = {});

// "规则可能已失效：连续 5 篇没有截取到内容" (or 标题) in program text.
std::string BrokenRuleText(CutFailure failure);

// "跳过：", the address, the reason (program text) in full-width parentheses and CR LF.
std::string SkipLine(std::string_view address, std::string_view reason);

}  // namespace collect
