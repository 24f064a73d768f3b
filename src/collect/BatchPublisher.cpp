#include "collect/BatchPublisher.h"

#include <system_error>
#include <thread>

#include "blog/PostArticle.h"
#include "blog/PublishArticle.h"
#include "collect/ArticleCutting.h"
#include "collect/CollectNames.h"
#include "collect/PublishQueue.h"
#include "form/ControlTable.h"
#include "http/SessionFetch.h"
#include "text/Cp936.h"

namespace collect {

std::string LogLine(const blog::PublishOutcome& outcome, std::string_view address) {
    static const std::string succeeded = text::Utf8ToCp936(kLogSucceeded);
    static const std::string failed = text::Utf8ToCp936(kLogFailed);
    std::string line = outcome.saved ? succeeded : failed;
    line.append(address).append("\r\n");
    return line;
}

blog::PublishOutcome PublishQueuedArticle(form::ControlModel& model, blog::BlogSession& session, std::string_view address) {
    // The page stays in memory as fetched and is only shown in the working box: a round trip through
    // the widget would change its line ends, and with them what the markers find.
    std::string page = http::SessionFetch(address);
    model.SetText(kWorkingTextBox, page);
    const std::string working = CompleteImageAddress(model, std::move(page));
    CutArticleText article = CutArticle(model, working);
    blog::PublishOutcome outcome = blog::PostArticle(
        session, blog::WritePageFields(model, std::move(article.title), std::move(article.content)));
    model.PrependText(kLogBox, LogLine(outcome, address));
    return outcome;
}

void BatchPublisher(form::ControlModel& model, blog::BlogSession& session) {
    for (const std::string& address : SplitQueueText(model.Text(kQueueBox)))
        PublishQueuedArticle(model, session, address);
    model.SetDisabled(kPublishButton, false);
}

void StartBatchPublishing(form::ControlModel& model, blog::BlogSession& session) {
    if (model.Disabled(kPublishButton)) return;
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
