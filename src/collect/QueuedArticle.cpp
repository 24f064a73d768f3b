#include "collect/QueuedArticle.h"

#include "blog/PublishArticle.h"
#include "collect/ArticleCollection.h"
#include "collect/BatchMessages.h"
#include "collect/CollectNames.h"
#include "images/BlogArticleSteps.h"
#include "text/Cp936.h"

namespace collect {

RunRule ReadRunRule(form::ControlModel& model) {
    return {.article = ReadArticleRule(model), .fields = blog::WritePageFields(model, {}, {})};
}

QueuedArticleResult PublishQueuedArticle(const RunRule& rule, blog::BlogSession& session,
                                         std::string_view address, const SourceRequests& requests,
                                         const ArticleImageHandling& imageHandling) {
    QueuedArticleResult result;
    // The page stays in memory as fetched and is only shown in the working box: a round trip through
    // the widget would change its line ends, and with them what the markers find.
    CollectedArticle article = CollectArticle(address, {.rule = rule.article,
                                                        .processing = rule.processing,
                                                        .requests = requests,
                                                        .date = rule.fields.time});
    result.page = std::move(article.page);
    result.cutFailure = article.cutFailure;
    if (!article.refusal.empty()) {
        result.outcome.reason = std::move(article.refusal);
        return result;
    }
    result.pages = article.pages;
    result.title = article.ruled.title;
    result.posted = true;
    blog::PublishFields fields = rule.fields;
    // Dated at its own moment, not at the start of the run.
    fields.time = blog::PublishTime(rule.fields.time, session);
    fields.title = std::move(article.ruled.title);
    fields.content = std::move(article.ruled.content);
    if (!imageHandling.localise) {
        result.outcome = blog::PostArticle(session, fields);
        return result;
    }
    const images::LocalisedPublish published =
        images::PublishWithLocalImages(std::move(fields),
                                       {.articleAddress = std::string(address),
                                        .blogAddress = session.SiteAddress(),
                                        .extraHeaders = requests.imageHeaders,
                                        .proxy = requests.proxy,
                                        .pairs = imageHandling.pairs},
                                       images::BlogArticleSteps(session));
    result.outcome = published.outcome;
    result.images = published.images;
    result.remoteImages = published.remote;
    return result;
}

}  // namespace collect
