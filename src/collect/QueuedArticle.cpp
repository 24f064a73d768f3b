#include "collect/QueuedArticle.h"

#include <optional>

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
                  blog::PublishFields& fields, bool& tagsHeldBack) {
    fields.tags = ArticleTags(options, fields.tags, page);
    fields.excerpt = ArticleExcerpt(options, fields.content, page);
    fields.draft = options.status == PublishStatus::Draft;
    if (fields.draft && !fields.tags.empty() && TagsShowForDrafts(generation)) {
        fields.tags.clear();
        tagsHeldBack = true;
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

CutQueuedArticle FetchAndCut(const rules::Rule& rule, const ContentProcessing& processing,
                             std::string_view date, std::string_view address,
                             const SourceRequests& requests) {
    // The page stays in memory as fetched and is only shown in the working box: a round trip through
    // the widget would change its line ends, and with them what the markers find.
    CollectedArticle article = CollectArticle(
        address, {.rule = rule, .processing = processing, .requests = requests, .date = std::string(date)});
    CutQueuedArticle cut{.refusal = std::move(article.refusal),
                         .page = std::move(article.page),
                         .cutFailure = article.cutFailure};
    if (!cut.refusal.empty()) return cut;
    cut.pages = article.pages;
    cut.title = std::move(article.ruled.title);
    cut.content = std::move(article.ruled.content);
    cut.working = std::move(article.working);
    return cut;
}

PostedArticle PostCutArticle(const blog::PublishFields& writePage, blog::BlogSession& session,
                             std::string_view address, const CutQueuedArticle& article,
                             const SourceRequests& requests, const ArticleImageHandling& imageHandling,
                             const ArticlePublishing& publishing, const BeforeSave& beforeSave) {
    PostedArticle posted;
    blog::PublishFields fields = writePage;
    // Dated at its own moment, not at the start of the run; a spread gives its own date.
    fields.time = publishing.date.empty() ? blog::PublishTime(writePage.time, session) : publishing.date;
    fields.title = article.title;
    fields.content = article.content;
    const PublishOptions options = publishing.options ? *publishing.options : PublishOptions{};
    // A spread whose first date is left to the blog counts on from the date the blog gives it.
    fields.readBackDate = options.spread && publishing.date.empty();
    ApplyOptions(options, article.working, session.Generation(), fields, posted.tagsHeldBack);
    // Every first save passes here, with or without localisation.
    const auto allowed = [&](const blog::PublishFields& sent) -> std::optional<blog::PublishOutcome> {
        if (beforeSave) {
            if (std::string refusal = beforeSave(sent); !refusal.empty())
                return blog::PublishOutcome{false, std::move(refusal)};
        }
        posted.sent = true;
        return std::nullopt;
    };
    if (!imageHandling.localise) {
        fields.cover = ArticleCover(options, fields.content, address);
        const std::optional<blog::PublishOutcome> refused = allowed(fields);
        posted.outcome = refused ? *refused : blog::PostArticle(session, fields);
        return posted;
    }
    images::ArticleSteps steps = WithCover(images::BlogArticleSteps(session), options, address);
    steps.publish = [&allowed, publish = std::move(steps.publish)](const blog::PublishFields& sent) {
        const std::optional<blog::PublishOutcome> refused = allowed(sent);
        return refused ? *refused : publish(sent);
    };
    steps.publishForId = [&allowed, &posted,
                          publishForId = std::move(steps.publishForId)](const blog::PublishFields& sent) {
        if (const std::optional<blog::PublishOutcome> refused = allowed(sent))
            return blog::NamedPublish{.outcome = *refused};
        blog::NamedPublish named = publishForId(sent);
        posted.articleId = named.articleId;
        return named;
    };
    const images::LocalisedPublish published =
        images::PublishWithLocalImages(std::move(fields),
                                       {.articleAddress = std::string(address),
                                        .blogAddress = session.SiteAddress(),
                                        .extraHeaders = requests.imageHeaders,
                                        .proxy = requests.proxy,
                                        .pairs = imageHandling.pairs},
                                       steps);
    posted.outcome = published.outcome;
    posted.images = published.images;
    posted.remoteImages = published.remote;
    return posted;
}

}  // namespace collect
