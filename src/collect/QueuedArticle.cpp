#include "collect/QueuedArticle.h"

#include "blog/PublishArticle.h"
#include "collect/ArticleCollection.h"
#include "collect/ArticleExtras.h"
#include "collect/BatchMessages.h"
#include "collect/CollectNames.h"
#include "images/BlogArticleSteps.h"
#include "text/Cp936.h"

namespace collect {
namespace {

// Tags, excerpt and status from the options; the cover comes with the content that is published.
void ApplyOptions(const PublishOptions& options, std::string_view page, blog::BlogGeneration generation,
                  blog::PublishFields& fields, QueuedArticleResult& result) {
    fields.tags = ArticleTags(options, fields.tags, page);
    fields.excerpt = ArticleExcerpt(options, fields.content, page);
    fields.draft = options.status == PublishStatus::Draft;
    if (fields.draft && !fields.tags.empty() && TagsShowForDrafts(generation)) {
        fields.tags.clear();
        result.tagsHeldBack = true;
    }
}

// The cover is the first image of the content each step sends: the source's address at the first
// publish, the blog's copy once the images are on the blog.
images::ArticleSteps WithCover(images::ArticleSteps steps, const PublishOptions& options,
                               std::string_view address) {
    if (options.cover == CoverSource::None) return steps;
    const auto covered = [options, address = std::string(address)](blog::PublishFields fields) {
        fields.cover = ArticleCover(options, fields.content, address);
        return fields;
    };
    steps.publish = [publish = steps.publish, covered](const blog::PublishFields& fields) {
        return publish(covered(fields));
    };
    steps.publishForId = [publishForId = steps.publishForId, covered](const blog::PublishFields& fields) {
        return publishForId(covered(fields));
    };
    steps.update = [update = steps.update, covered](std::string_view id, const blog::PublishFields& fields) {
        return update(id, covered(fields));
    };
    return steps;
}

}  // namespace

RunRule ReadRunRule(form::ControlModel& model) {
    return {.article = ReadArticleRule(model), .fields = blog::WritePageFields(model, {}, {})};
}

QueuedArticleResult PublishQueuedArticle(const RunRule& rule, blog::BlogSession& session,
                                         std::string_view address, const SourceRequests& requests,
                                         const ArticleImageHandling& imageHandling,
                                         const ArticlePublishing& publishing) {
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
    // Dated at its own moment, not at the start of the run; a spread gives its own date.
    fields.time = publishing.date.empty() ? blog::PublishTime(rule.fields.time, session) : publishing.date;
    fields.title = std::move(article.ruled.title);
    fields.content = std::move(article.ruled.content);
    const PublishOptions options = publishing.options ? *publishing.options : PublishOptions{};
    ApplyOptions(options, article.working, session.Generation(), fields, result);
    if (!imageHandling.localise) {
        fields.cover = ArticleCover(options, fields.content, address);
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
                                       WithCover(images::BlogArticleSteps(session), options, address));
    result.outcome = published.outcome;
    result.images = published.images;
    result.remoteImages = published.remote;
    return result;
}

}  // namespace collect
