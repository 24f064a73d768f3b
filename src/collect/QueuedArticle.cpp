#include "collect/QueuedArticle.h"

#include "blog/PublishArticle.h"
#include "collect/ArticleChecks.h"
#include "collect/ArticleCutting.h"
#include "collect/BatchMessages.h"
#include "collect/CollectNames.h"
#include "http/SessionFetch.h"
#include "images/BlogArticleSteps.h"
#include "text/Cp936.h"

namespace collect {

RunRule ReadRunRule(form::ControlModel& model) {
    return {.article = ReadArticleRule(model), .fields = blog::WritePageFields(model, {}, {})};
}

QueuedArticleResult PublishQueuedArticle(const RunRule& rule, blog::BlogSession& session,
                                         std::string_view address, const std::string& extraHeaders,
                                         const ArticleImageHandling& imageHandling) {
    QueuedArticleResult result;
    // The page stays in memory as fetched and is only shown in the working box: a round trip through
    // the widget would change its line ends, and with them what the markers find.
    std::string status;
    result.page = http::SessionFetch(address, {.extraHeaders = extraHeaders, .statusText = &status});
    const std::string& page = result.page;
    if (std::string reason = FetchRefusalReason(status); !reason.empty()) {
        result.outcome.reason = std::move(reason);
        return result;
    }
    if (page.empty()) {
        result.outcome.reason = text::Utf8ToCp936(kReasonPageEmpty);
        return result;
    }

    const std::string working = CompleteImageAddress(rule.article, page);
    CutArticleText article = CutArticle(rule.article, working);
    if (std::string reason = CutRefusalReason(article); !reason.empty()) {
        result.outcome.reason = std::move(reason);
        return result;
    }
    result.title = article.title;
    result.posted = true;
    blog::PublishFields fields = rule.fields;
    // Dated at its own moment, not at the start of the run.
    fields.time = blog::PublishTime(rule.fields.time, session);
    fields.title = std::move(article.title);
    fields.content = std::move(article.content);
    if (!imageHandling.localise) {
        result.outcome = blog::PostArticle(session, fields);
        return result;
    }
    const images::LocalisedPublish published =
        images::PublishWithLocalImages(std::move(fields),
                                       {.articleAddress = std::string(address),
                                        .blogAddress = session.SiteAddress(),
                                        .extraHeaders = extraHeaders,
                                        .pairs = imageHandling.pairs},
                                       images::BlogArticleSteps(session));
    result.outcome = published.outcome;
    result.images = published.images;
    result.remoteImages = published.remote;
    return result;
}

}  // namespace collect
