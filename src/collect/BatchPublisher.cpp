#include "collect/BatchPublisher.h"

#include <chrono>
#include <optional>
#include <random>
#include <set>
#include <system_error>
#include <thread>

#include "blog/BlogNames.h"
#include "collect/ArticleDates.h"
#include "collect/BatchMessages.h"
#include "collect/CollectNames.h"
#include "collect/HistoryGate.h"
#include "collect/PublishQueue.h"
#include "collect/QueuedArticle.h"
#include "collect/RuleChecks.h"
#include "form/ControlTable.h"
#include "history/BlogLock.h"
#include "history/PublishHistory.h"
#include "images/HistoryImagePairs.h"
#include "text/Cp936.h"
#include "text/DateTimeText.h"

namespace collect {
namespace {

std::string WithReason(std::string_view prefixUtf8, std::string_view address, std::string_view reason) {
    std::string line = text::Utf8ToCp936(prefixUtf8);
    line.append(address);
    if (!reason.empty()) {
        line.append(text::Utf8ToCp936(kReasonOpen)).append(reason).append(text::Utf8ToCp936(kReasonClose));
    }
    return line.append("\r\n");
}

// "3 页" for an article joined from several pages, "2/5 张图片未能本地化" when images of a
// published article still point at their source, and a draft's tags held back.
std::string ArticleNote(const QueuedArticleResult& result) {
    std::string note;
    if (result.pages > 1) note = std::to_string(result.pages) + text::Utf8ToCp936(kPagesJoined);
    if (result.remoteImages > 0) {
        if (!note.empty()) note += text::Utf8ToCp936(kNoteSeparator);
        note += std::to_string(result.remoteImages) + "/" + std::to_string(result.images) +
                text::Utf8ToCp936(kImagesStayedRemote);
    }
    if (result.tagsHeldBack) {
        if (!note.empty()) note += text::Utf8ToCp936(kNoteSeparator);
        note += text::Utf8ToCp936(kTagsHeldBack);
    }
    return note;
}

bool AnyRowTicked(form::ControlModel& model) {
    const int rows = model.RowCount(kArticleList);
    for (int row = 0; row < rows; ++row)
        if (model.RowChecked(kArticleList, row)) return true;
    return false;
}

// One run's state from its first address to its summary line.
class BatchRun {
public:
    BatchRun(form::ControlModel& model, blog::BlogSession& session, const BatchRunOptions& options)
        : model_(model),
          session_(session),
          options_(options),
          requests_(SourceRequestsFor(options.settings, options.processing)),
          random_(std::random_device{}()),
          dates_(
              options.publish, options.blogNow ? options.blogNow : [&session] { return BlogNow(session); }) {}

    void Run() {
        // The blog is read once: every article goes to the one the run started with.
        if (!session_.BeginRun()) return EndUnstarted();
        blog_ = session_.SiteAddress();
        if (!TakeBlogLock() || !OpenHistory()) return EndUnstarted();
        const auto started = std::chrono::steady_clock::now();
        const std::vector<std::string> addresses = SplitQueueText(model_.Text(kQueueBox));
        progress_.total = static_cast<int>(addresses.size());
        // The rule is read once: a window call per box and article cost more than the article's own
        // work. A change made during the run applies from the next run.
        rule_ = ReadRunRule(model_);
        rule_.processing = options_.processing;
        if (options_.publish.spread && session_.Generation() == blog::BlogGeneration::Classic)
            model_.PrependText(kLogBox, text::Utf8ToCp936(kClassicShowsFutureDates) + "\r\n");
        Report();
        for (const std::string& address : addresses) {
            if (Stopped() || !Handle(address)) break;
            Report();
            if (progress_.historyFailed) break;
            if (RuleLooksBroken()) {
                const std::string said = BrokenRuleText(firstCutFailure_);
                model_.PrependText(kLogBox, said + "\r\n");
                model_.ShowMessage(said, form::MessageIcon::Error);
                break;
            }
        }
        // A stopped run is over: what it did not handle leaves the queue with it, so the next press
        // publishes only what is ticked then.
        progress_.stopped = Stopped();
        if (progress_.stopped) {
            model_.SetText(kQueueBox, "");
            model_.SetText(kQueuedTitlesBox, "");
        }
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        model_.PrependText(kLogBox, SummaryLine(progress_, elapsed));
        progress_.finished = true;
        Report();
        EndRun();
    }

private:
    bool TakeBlogLock() {
        if (options_.blogLockHeld) return true;
        const history::BlogLock::Outcome outcome = blogLock_.TryTake(blog_, kWindowLockHolder);
        if (outcome == history::BlogLock::Outcome::Taken) return true;
        const std::string why =
            outcome == history::BlogLock::Outcome::Held ? history::HeldMessage(blogLock_) : blogLock_.Error();
        model_.ShowMessage(text::Utf8ToCp936(why + std::string(kRunNotStarted)), form::MessageIcon::Error);
        return false;
    }

    // A run that could not start leaves the queue and the log as they were.
    void EndUnstarted() {
        progress_.refused = true;
        progress_.finished = true;
        Report();
        EndRun();
    }

    // Last: once 按钮1 is back a new run may start, and this run's final report must not land on it.
    void EndRun() {
        // Before 按钮1 is back: the next press must find the blog free.
        blogLock_.Release();
        session_.EndRun();
        model_.SetDisabled(blog::kLoginButton, false);
        model_.SetDisabled(kPublishButton, false);
    }

    // False when the run must not start: the history cannot be trusted and the user did not choose to
    // go without it. Never a silent run without it: that would post every article again.
    bool OpenHistory() {
        if (options_.historyFile.empty()) return true;
        switch (DecideHistoryUse(model_, options_.historyFile, [this] { return Stopped(); })) {
            case HistoryUse::Without:
                return true;
            case HistoryUse::Cancel:
                return false;
            case HistoryUse::Use:
                break;
        }
        if (history_.Open(options_.historyFile)) return true;
        // Sound a moment ago and refused now: it is not trusted either.
        model_.ShowMessage(text::Utf8ToCp936(std::string(kHistoryDamaged) + options_.historyFile.string() +
                                             std::string(kRunNotStarted)),
                           form::MessageIcon::Error);
        return false;
    }

    bool Stopped() const { return options_.control && options_.control->StopRequested(); }

    // False when a stop came during the pause before it: the address is then not handled.
    bool Handle(const std::string& address) {
        // The blog drops a repeat of the same title and time and still answers with its success, so
        // repeats are caught here: within the run, and across runs through the history.
        if (savedThisRun_.contains(address)) return Skip(address, kReasonPublishedThisRun);
        if (options_.settings.skipPublished && history_.WasSaved(blog_, address))
            return Skip(address, kReasonPublishedBefore);

        if (!PauseBeforeFetch()) return false;
        QueuedArticleResult result =
            PublishQueuedArticle(rule_, session_, address, requests_,
                                 {.localise = options_.settings.localiseImages, .pairs = &imagePairs_},
                                 {.options = &options_.publish, .date = dates_.Current()});
        CountCutFailure(result.cutFailure);
        Handled(LogLine(result.outcome, address, ArticleNote(result)), std::move(result.page));
        if (result.outcome.saved) {
            dates_.Advance(random_);
            savedThisRun_.insert(address);
            ++progress_.succeeded;
        } else {
            ++progress_.failed;
        }
        if (result.posted && history_.IsOpen() && !Record(address, result)) {
            // The next run would not know this article: stop before posting more that it cannot know.
            model_.PrependText(kLogBox, text::Utf8ToCp936(kHistoryWriteFailed) + "\r\n");
            progress_.historyFailed = true;
        }
        return true;
    }

    // Whether the run's articles so far (skipped ones aside) all failed to cut out the same part.
    void CountCutFailure(CutFailure failure) {
        if (failure == CutFailure::None || (sameCutFailures_ > 0 && failure != firstCutFailure_))
            ruleCutSomething_ = true;
        if (ruleCutSomething_) return;
        firstCutFailure_ = failure;
        ++sameCutFailures_;
    }

    bool RuleLooksBroken() const { return !ruleCutSomething_ && sameCutFailures_ == kBrokenRuleArticles; }

    bool Skip(std::string_view address, std::string_view reasonUtf8) {
        Handled(SkipLine(address, text::Utf8ToCp936(reasonUtf8)), std::nullopt);
        ++progress_.skipped;
        return true;
    }

    // One trip to the window for an article: its page in the working box, its log line, and its
    // address off the queue, so the next press cannot publish it again and a run that ends early
    // leaves exactly what is still to do.
    void Handled(std::string logLine, std::optional<std::string> page) {
        model_.HandOver([&model = model_, logLine = std::move(logLine), page = std::move(page)] {
            if (page) model.SetText(kWorkingTextBox, *page);
            model.PrependText(kLogBox, logLine);
            model.RemoveFirstLine(kQueueBox);
            model.RemoveFirstLine(kQueuedTitlesBox);
        });
    }

    // Politeness towards the source site: the pause goes between two page requests, never before the
    // first. False when a stop cut it short.
    bool PauseBeforeFetch() {
        const bool first = !fetchedBefore_;
        fetchedBefore_ = true;
        if (first) return true;
        const std::chrono::milliseconds pause = NextPause(options_.settings, random_);
        if (pause.count() <= 0) return true;
        if (!options_.control) {
            std::this_thread::sleep_for(pause);
            return true;
        }
        return !options_.control->WaitUnlessStopped(pause);
    }

    bool Record(std::string_view address, const QueuedArticleResult& result) {
        const std::string answer =
            result.outcome.saved ? text::Utf8ToCp936(kHistorySaved) : result.outcome.reason;
        return history_.Record({.blog = blog_,
                                .source = std::string(address),
                                .title = result.title,
                                .time = text::DateTimeText(text::LocalNow(), "-", ":", 3),
                                .saved = result.outcome.saved,
                                .answer = answer});
    }

    void Report() {
        if (options_.onProgress) options_.onProgress(progress_);
    }

    form::ControlModel& model_;
    blog::BlogSession& session_;
    const BatchRunOptions& options_;
    const SourceRequests requests_;
    std::mt19937 random_;
    std::string blog_;  // the session's blog as the run started
    history::BlogLock blogLock_;
    history::PublishHistory history_;
    images::HistoryImagePairs imagePairs_{history_};
    DateSchedule dates_;
    RunRule rule_;
    std::set<std::string, std::less<>> savedThisRun_;
    BatchProgress progress_;
    bool fetchedBefore_ = false;
    int sameCutFailures_ = 0;
    bool ruleCutSomething_ = false;  // an article of this run was cut, or failed another way
    CutFailure firstCutFailure_ = CutFailure::None;
};

}  // namespace

std::string LogLine(const blog::PublishOutcome& outcome, std::string_view address, std::string_view note) {
    return WithReason(outcome.saved ? kLogSucceeded : kLogFailed, address,
                      outcome.saved ? note : outcome.reason);
}

std::string BrokenRuleText(CutFailure failure) {
    return text::Utf8ToCp936(kBrokenRuleStart) +
           text::Utf8ToCp936(failure == CutFailure::NoTitle ? kReasonNoTitle : kReasonNoContent);
}

std::string SkipLine(std::string_view address, std::string_view reason) {
    return WithReason(kLogSkipped, address, reason);
}

void BatchPublisher(form::ControlModel& model, blog::BlogSession& session, const BatchRunOptions& options) {
    BatchRun(model, session, options).Run();
}

void StartBatchPublishing(form::ControlModel& model, blog::BlogSession& session, const BatchRunSetup& setup) {
    if (model.Disabled(kPublishButton)) return;
    if (!AnyRowTicked(model) && model.Text(kQueueBox).empty()) {
        model.ShowMessage(text::Utf8ToCp936(kNothingToPublish), form::MessageIcon::Information);
        return;
    }
    // Refused before anything is queued: an empty marker would publish the page's head as an article.
    if (const std::string refusal = ArticleRuleRefusal(ReadArticleRule(model)); !refusal.empty()) {
        model.ShowMessage(refusal, form::MessageIcon::Error);
        return;
    }
    // A login under way may still move the session to another blog.
    if (!session.BeginRun()) {
        model.ShowMessage(text::Utf8ToCp936(kLoginUnderWay), form::MessageIcon::Information);
        return;
    }
    model.SetDisabled(kPublishButton, true);
    model.SetDisabled(blog::kLoginButton, true);
    QueueCheckedArticles(model);
    model.SetCurrentPage(form::kPublishingPage);
    BatchRunOptions options = setup ? setup() : BatchRunOptions{};
    // A stop asked for before this press belongs to an earlier run.
    if (options.control) options.control->ClearStop();
    try {
        // Detached on purpose: closing the window ends the process without waiting for the run.
        std::thread([&model, &session, options = std::move(options)] {
            BatchPublisher(model, session, options);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the queue stays for the next press.
        session.EndRun();
        model.SetDisabled(blog::kLoginButton, false);
        model.SetDisabled(kPublishButton, false);
    }
}

}  // namespace collect
