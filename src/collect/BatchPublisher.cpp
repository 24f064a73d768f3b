#include "collect/BatchPublisher.h"

#include <set>
#include <system_error>
#include <thread>

#include "blog/PostArticle.h"
#include "blog/PublishArticle.h"
#include "collect/ArticleChecks.h"
#include "collect/ArticleCutting.h"
#include "collect/BatchMessages.h"
#include "collect/CollectNames.h"
#include "collect/PublishQueue.h"
#include "form/ControlTable.h"
#include "http/SessionFetch.h"
#include "text/Cp936.h"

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

bool AnyRowTicked(form::ControlModel& model) {
    const int rows = model.RowCount(kArticleList);
    for (int row = 0; row < rows; ++row)
        if (model.RowChecked(kArticleList, row)) return true;
    return false;
}

// Why the article at the address is not posted, or the blog's answer to posting it.
blog::PublishOutcome FetchCutAndPost(form::ControlModel& model, blog::BlogSession& session,
                                     std::string_view address) {
    // The page stays in memory as fetched and is only shown in the working box: a round trip through
    // the widget would change its line ends, and with them what the markers find.
    std::string status;
    std::string page = http::SessionFetch(address, {.statusText = &status});
    model.SetText(kWorkingTextBox, page);
    if (std::string reason = FetchRefusalReason(status); !reason.empty())
        return {.reason = std::move(reason)};
    if (page.empty()) return {.reason = text::Utf8ToCp936(kReasonPageEmpty)};

    const std::string working = CompleteImageAddress(model, std::move(page));
    CutArticleText article = CutArticle(model, working);
    if (std::string reason = CutRefusalReason(article); !reason.empty()) return {.reason = std::move(reason)};
    return blog::PostArticle(
        session, blog::WritePageFields(model, std::move(article.title), std::move(article.content)));
}

}  // namespace

std::string LogLine(const blog::PublishOutcome& outcome, std::string_view address) {
    return WithReason(outcome.saved ? kLogSucceeded : kLogFailed, address,
                      outcome.saved ? "" : outcome.reason);
}

std::string SkipLine(std::string_view address, std::string_view reason) {
    return WithReason(kLogSkipped, address, reason);
}

blog::PublishOutcome PublishQueuedArticle(form::ControlModel& model, blog::BlogSession& session,
                                          std::string_view address) {
    blog::PublishOutcome outcome = FetchCutAndPost(model, session, address);
    model.PrependText(kLogBox, LogLine(outcome, address));
    return outcome;
}

void BatchPublisher(form::ControlModel& model, blog::BlogSession& session) {
    // The blog drops a repeat of the same title and time and still answers with its success, so
    // repeats within a run are caught here.
    std::set<std::string, std::less<>> savedThisRun;
    const std::string publishedThisRun = text::Utf8ToCp936(kReasonPublishedThisRun);
    for (const std::string& address : SplitQueueText(model.Text(kQueueBox))) {
        if (savedThisRun.contains(address)) {
            model.PrependText(kLogBox, SkipLine(address, publishedThisRun));
        } else if (PublishQueuedArticle(model, session, address).saved) {
            savedThisRun.insert(address);
        }
        // A handled address leaves the queue, so the next press cannot publish it again and a run
        // that ends early leaves exactly what is still to do.
        model.RemoveFirstLine(kQueueBox);
        model.RemoveFirstLine(kQueuedTitlesBox);
    }
    model.SetDisabled(kPublishButton, false);
}

void StartBatchPublishing(form::ControlModel& model, blog::BlogSession& session) {
    if (model.Disabled(kPublishButton)) return;
    if (!AnyRowTicked(model) && model.Text(kQueueBox).empty()) {
        model.ShowMessage(text::Utf8ToCp936(kNothingToPublish), form::MessageIcon::Information);
        return;
    }
    model.SetDisabled(kPublishButton, true);
    QueueCheckedArticles(model);
    model.SetCurrentPage(form::kPublishingPage);
    try {
        // Detached on purpose: closing the window ends the process without waiting for the run.
        std::thread(BatchPublisher, std::ref(model), std::ref(session)).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the queue stays for the next press.
        model.SetDisabled(kPublishButton, false);
    }
}

}  // namespace collect
