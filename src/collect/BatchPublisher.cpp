#include "collect/BatchPublisher.h"

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <system_error>
#include <thread>

#include "blog/BlogNames.h"
#include "blog/ProApi.h"
#include "blog/PublishArticle.h"
#include "collect/ArticleDates.h"
#include "collect/BatchMessages.h"
#include "collect/BlogSettle.h"
#include "collect/CollectNames.h"
#include "collect/HistoryGate.h"
#include "collect/PublishQueue.h"
#include "collect/QueuedArticle.h"
#include "collect/RenderedFetch.h"
#include "collect/RuleChecks.h"
#include "collect/RunMemory.h"
#include "form/ControlTable.h"
#include "history/ArticleKeys.h"
#include "history/BlogLock.h"
#include "history/PublishHistory.h"
#include "history/PublishIntents.h"
#include "images/HistoryImagePairs.h"
#include "rules/RuleBoxes.h"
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
std::string ArticleNote(int pages, const PostedArticle& posted) {
    std::string note;
    if (pages > 1) note = std::to_string(pages) + text::Utf8ToCp936(kPagesJoined);
    if (posted.remoteImages > 0) {
        if (!note.empty()) note += text::Utf8ToCp936(kNoteSeparator);
        note += std::to_string(posted.remoteImages) + "/" + std::to_string(posted.images) +
                text::Utf8ToCp936(kImagesStayedRemote);
    }
    if (posted.tagsHeldBack) {
        if (!note.empty()) note += text::Utf8ToCp936(kNoteSeparator);
        note += text::Utf8ToCp936(kTagsHeldBack);
    }
    return note;
}

// One helper for the run's article pages, when the browser opens them: started at the first article.
SourceRequests RunRequests(const BatchRunOptions& options) {
    SourceRequests requests = SourceRequestsFor(options.settings, options.processing);
    requests.rendering = options.rendering;
    requests.articleRenderer = RenderHelperFor(options.rendering, false, requests.proxy);
    return requests;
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
          requests_(RunRequests(options)),
          random_(std::random_device{}()),
          dates_(
              options.publish, options.blogNow ? options.blogNow : [&session, &options] {
                  return BlogNow(session, *options.clock);
              }) {}

    void Run() {
        // Every article goes to the blog the run started with, which the session keeps for it.
        if (!session_.BeginRun()) return EndUnstarted();
        blog_ = session_.RunBlog();
        if (!TakeBlogLock() || !OpenHistory() || !OpenApi()) return EndUnstarted();
        const auto started = std::chrono::steady_clock::now();
        const std::vector<std::string> addresses = SplitQueueText(model_.Text(kQueueBox));
        progress_.total = static_cast<int>(addresses.size());
        // The rule and the write page are read once: a window call per box and article cost more than
        // the article's own work. A change made during the run applies from the next run.
        rule_ = options_.rule ? *options_.rule : rules::RuleInBoxes(model_);
        writePage_ = blog::WritePageFields(model_, {}, {});
        if (options_.publish.spread && session_.Generation() == blog::BlogGeneration::Classic)
            model_.PrependText(kLogBox, text::Utf8ToCp936(kClassicShowsFutureDates) + "\r\n");
        Report();
        for (const std::string& address : addresses) {
            if (Stopped() || !Handle(address)) break;
            if (!refusal_.empty()) {
                model_.ShowMessage(refusal_ + text::Utf8ToCp936(kRunNotStarted), form::MessageIcon::Error);
                return EndUnstarted();
            }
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

    // Through the API the key is tried before the first article: a wrong one, or an API switched off,
    // would fail every article alike.
    bool OpenApi() {
        if (!options_.publish.useApi) return true;
        std::string refusal;
        if (session_.Generation() != blog::BlogGeneration::Pro) {
            refusal = text::Utf8ToCp936(kClassicHasNoApi);
        } else if (options_.apiKey.empty()) {
            refusal = text::Utf8ToCp936(kNoApiKey);
        } else {
            session_.SetApiKey(options_.apiKey);
            refusal = blog::CheckProApi(session_);
        }
        if (refusal.empty()) return true;
        session_.SetApiKey({});
        model_.ShowMessage(refusal + text::Utf8ToCp936(kRunNotStarted), form::MessageIcon::Error);
        return false;
    }

    // A run that could not start leaves the queue and the log as they were.
    void EndUnstarted() {
        progress_.refused = true;
        progress_.finished = true;
        Report();
        EndRun();
    }

    // Last: once the session's run has ended a new one may start, and this run's final report must not
    // land on it.
    void EndRun() {
        // The write page publishes through the admin pages again.
        if (options_.publish.useApi) session_.SetApiKey({});
        // Before the session's run ends: the next press must find the blog free.
        blogLock_.Release();
        session_.EndRun();
        model_.SetDisabled(blog::kLoginButton, false);
        model_.SetDisabled(kPublishButton, false);
    }

    // False when the run must not start: the history cannot be trusted and the user did not choose to
    // go without it. Never a silent run without it: that would post every article again.
    bool OpenHistory() {
        if (options_.historyFile.empty()) return true;
        switch (
            DecideHistoryUse(model_, options_.historyFile, *options_.clock, [this] { return Stopped(); })) {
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
        const std::string& blog = blog_;
        const bool skipping = options_.settings.skipPublished;
        if (skipping && history_.WasSaved(blog, address)) return Skip(address, kReasonPublishedBefore);
        if (skipping && !options_.retryFailed &&
            intents_.SourceFailures(blog, address) >= kSourceFailuresBeforeSkip)
            return Skip(address, kReasonFailedThrice);
        // A save of an earlier run whose answer never came: the blog says whether it took it.
        if (skipping) {
            const BlogHolds earlier = SettlePending(blog, address);
            if (earlier == BlogHolds::Yes) return Skip(address, kReasonSavedToBlog);
            if (earlier == BlogHolds::Unknown) return true;
        }

        if (!PauseBeforeFetch()) return false;
        CutQueuedArticle cut = FetchAndCut(rule_, options_.processing, writePage_.time, address, requests_);
        CountCutFailure(cut.cutFailure);
        if (!cut.refusal.empty()) {
            if (history_.IsOpen()) HistoryWritten(intents_.RecordSourceFailure(blog, address, cut.refusal));
            return Failed(address, cut.refusal, std::move(cut.page));
        }
        if (skipping) {
            if (std::string reason = SameArticleReason(blog, cut); !reason.empty())
                return Skipped(SkipLine(address, reason), std::move(cut.page));
            if (options_.settings.askBlogForTitle) {
                const BlogAnswerAbout onBlog = AskBlogForTitle(session_, cut.title);
                if (onBlog.holds == BlogHolds::Unknown)
                    return Failed(address, onBlog.failure, std::move(cut.page));
                if (onBlog.holds == BlogHolds::Yes)
                    return Skipped(SkipLine(address, text::Utf8ToCp936(kReasonBlogHasTitle)),
                                   std::move(cut.page));
            }
        }
        Post(blog, address, std::move(cut));
        return true;
    }

    // The pending rows of the address settled by the blog's lists: Yes when it holds one of them
    // (that row is published, the others failed), No when it holds none (all failed: post afresh),
    // Unknown when it cannot be asked (they stay pending and the address is logged as failed).
    BlogHolds SettlePending(const std::string& blog, const std::string& address) {
        const std::vector<history::PendingArticle> pending = intents_.Pending(blog, address);
        if (pending.empty()) return BlogHolds::No;
        std::vector<BlogAnswerAbout> answers;
        for (const history::PendingArticle& row : pending) {
            answers.push_back(AskBlogForArticle(session_, row.title, row.postDate));
            if (answers.back().holds == BlogHolds::Unknown) {
                Failed(address, answers.back().failure + text::Utf8ToCp936(kReasonStillPending),
                       std::nullopt);
                return BlogHolds::Unknown;
            }
        }
        BlogHolds holds = BlogHolds::No;
        for (size_t i = 0; i < pending.size(); ++i) {
            if (answers[i].holds == BlogHolds::Yes) {
                HistoryWritten(intents_.MarkPublished(pending[i].id, answers[i].articleId,
                                                      text::Utf8ToCp936(kReasonSavedToBlog)));
                holds = BlogHolds::Yes;
            } else {
                HistoryWritten(intents_.MarkFailed(pending[i].id, text::Utf8ToCp936(kHistoryNotOnBlog)));
            }
        }
        return holds;
    }

    // The same article under another address, as the collect settings compare articles; the reason
    // names the earlier address.
    std::string SameArticleReason(const std::string& blog, const CutQueuedArticle& cut) {
        const DuplicateCheck check = options_.settings.duplicates;
        const auto earlier = [](std::string_view reasonUtf8, const std::string& source) {
            return text::Utf8ToCp936(reasonUtf8) + source;
        };
        if (check == DuplicateCheck::Address) return {};
        const std::string titleKey = history::TitleKey(cut.title);
        if (const auto found = titlesThisRun_.find(titleKey); found != titlesThisRun_.end())
            return earlier(kReasonSameTitle, found->second);
        if (const auto source = intents_.PublishedWithTitle(blog, cut.title))
            return earlier(kReasonSameTitle, *source);
        if (check != DuplicateCheck::AddressTitleAndContent) return {};
        const std::string fingerprint = history::ContentFingerprint(cut.content);
        if (const auto found = contentsThisRun_.find(fingerprint); found != contentsThisRun_.end())
            return earlier(kReasonSameContent, found->second);
        if (const auto source = intents_.PublishedWithContent(blog, cut.content))
            return earlier(kReasonSameContent, *source);
        return {};
    }

    // The save, written down as pending before it goes out. A save whose answer never came is looked
    // for on the blog: found, it is this run's success; missing, it is posted once more; when the
    // blog cannot be asked it stays pending for a later run.
    void Post(const std::string& blog, const std::string& address, CutQueuedArticle cut) {
        PostedArticle posted;
        long long pendingId = 0;
        bool pendingWriteFailed = false;
        std::string note;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            std::string postDate;
            pendingId = 0;
            const BeforeSave beforeSave = [&](const blog::PublishFields& fields) -> std::string {
                postDate = fields.time;
                if (!history_.IsOpen()) return {};
                pendingId = intents_.RecordPending({.blog = blog,
                                                    .source = address,
                                                    .title = fields.title,
                                                    .postDate = fields.time,
                                                    .content = cut.content});
                pendingWriteFailed = pendingId == 0;
                return pendingId ? std::string() : text::Utf8ToCp936(kReasonHistoryUnwritable);
            };
            posted = PostCutArticle(writePage_, session_, address, cut, requests_,
                                    {.localise = options_.settings.localiseImages, .pairs = &imagePairs_},
                                    {.options = &options_.publish, .date = dates_.Current()}, beforeSave);
            if (!posted.sent || posted.outcome.saved || posted.outcome.answered) break;
            const BlogAnswerAbout onBlog = AskBlogForArticle(session_, cut.title, postDate);
            if (onBlog.holds == BlogHolds::Yes) {
                posted.outcome = {true, {}};
                posted.articleId = onBlog.articleId;
                note = text::Utf8ToCp936(kReasonSavedToBlog);
                break;
            }
            if (onBlog.holds == BlogHolds::Unknown) {
                posted.outcome.reason +=
                    text::Utf8ToCp936(kReasonOpen) + onBlog.failure + text::Utf8ToCp936(kReasonClose);
                // Left pending: a later run asks again before posting.
                pendingId = 0;
                break;
            }
            HistoryWritten(intents_.MarkFailed(pendingId, posted.outcome.reason));
            pendingId = 0;
        }
        if (note.empty()) note = ArticleNote(cut.pages, posted);
        // The API turning down the run's first request would turn down every other article alike: the
        // run ends there, the article stays queued with the rest.
        if (posted.sent && posted.outcome.requestRefused && !sentBefore_) {
            refusal_ = posted.outcome.reason;
            model_.PrependText(kLogBox, LogLine(posted.outcome, address));
        } else {
            Handled(LogLine(posted.outcome, address, note), std::move(cut.page));
            if (!posted.outcome.saved) ++progress_.failed;
        }
        sentBefore_ = sentBefore_ || posted.sent;
        if (posted.outcome.saved) {
            dates_.Advance(random_, posted.outcome.postDate);
            savedThisRun_.insert(address);
            titlesThisRun_.emplace(history::TitleKey(cut.title), address);
            if (options_.settings.duplicates == DuplicateCheck::AddressTitleAndContent)
                contentsThisRun_.emplace(history::ContentFingerprint(cut.content), address);
            ++progress_.succeeded;
        }
        if (pendingWriteFailed) {
            HistoryWritten(false);
        } else if (pendingId) {
            HistoryWritten(posted.outcome.saved ? intents_.MarkPublished(pendingId, posted.articleId,
                                                                         text::Utf8ToCp936(kHistorySaved))
                                                : intents_.MarkFailed(pendingId, posted.outcome.reason));
        } else if (!posted.sent && history_.IsOpen()) {
            // Refused before anything went out (the checks, the blog's write page): shown in the history.
            HistoryWritten(Record(address, cut.title, posted.outcome));
        }
    }

    // The next run would not know what this one did: stop before posting more that it cannot know.
    void HistoryWritten(bool written) {
        if (written || progress_.historyFailed) return;
        model_.PrependText(kLogBox, text::Utf8ToCp936(kHistoryWriteFailed) + "\r\n");
        progress_.historyFailed = true;
    }

    bool Failed(std::string_view address, std::string_view reason, std::optional<std::string> page) {
        Handled(LogLine({false, std::string(reason)}, address), std::move(page));
        ++progress_.failed;
        return true;
    }

    bool Skipped(std::string line, std::optional<std::string> page) {
        Handled(std::move(line), std::move(page));
        ++progress_.skipped;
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
        return Skipped(SkipLine(address, text::Utf8ToCp936(reasonUtf8)), std::nullopt);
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

    bool Record(std::string_view address, const std::string& title, const blog::PublishOutcome& outcome) {
        return history_.Record({.blog = blog_,
                                .source = std::string(address),
                                .title = title,
                                .time = text::DateTimeText(options_.clock->LocalNow(), "-", ":", 3),
                                .saved = outcome.saved,
                                .answer = outcome.reason});
    }

    void Report() {
        if (options_.onProgress) options_.onProgress(progress_);
    }

    form::ControlModel& model_;
    blog::BlogSession& session_;
    const BatchRunOptions& options_;
    const SourceRequests requests_;
    std::mt19937 random_;
    std::string blog_;  // the session's run's blog
    history::BlogLock blogLock_{*options_.clock, options_.dataFolder};
    history::PublishHistory history_;
    history::PublishIntents intents_{history_, *options_.clock};
    images::HistoryImagePairs imagePairs_{history_};
    DateSchedule dates_;
    rules::Rule rule_;
    blog::PublishFields writePage_;  // tags, category and time; no title or content
    std::set<std::string, std::less<>> savedThisRun_;
    // This run's saved articles by title key and by content fingerprint: their addresses.
    std::map<std::string, std::string> titlesThisRun_;
    std::map<std::string, std::string> contentsThisRun_;
    BatchProgress progress_;
    bool fetchedBefore_ = false;
    bool sentBefore_ = false;  // a save of this run went out
    std::string refusal_;      // why the API turned down the run's first save; the run ends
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
    KeepMemoryBetweenArticles();
    BatchRun(model, session, options).Run();
}

void BatchPublisher(form::ControlModel& model, blog::BlogSession& session) {
    const BatchRunOptions defaults;
    BatchPublisher(model, session, defaults);
}

void StartBatchPublishing(form::ControlModel& model, blog::BlogSession& session, const BatchRunSetup& setup) {
    // Window events are served while a run starts, so the press can come again.
    if (session.RunInProgress()) return;
    if (!AnyRowTicked(model) && model.Text(kQueueBox).empty()) {
        model.ShowMessage(text::Utf8ToCp936(kNothingToPublish), form::MessageIcon::Information);
        return;
    }
    // Refused before anything is queued: an empty marker would publish the page's head as an article.
    const rules::Rule rule = rules::RuleInBoxes(model);
    if (const std::string refusal = ArticleRuleRefusal(rule); !refusal.empty()) {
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
    QueueCheckedArticles(model, rule);
    model.SetCurrentPage(form::kPublishingPage);
    BatchRunOptions options = setup ? setup() : BatchRunOptions{};
    if (!options.rule) options.rule = rule;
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
