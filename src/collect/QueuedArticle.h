#pragma once
// One queued address from its page to the blog's answer: fetched, checked, cut, checked again and
// posted. Nothing is posted for a page that could not be fetched, is empty, or whose markers cut out
// no title or no content: a blank article on the public blog would be logged as a success.

#include <string>
#include <string_view>

#include "blog/BlogSession.h"
#include "blog/FillPublishTemplate.h"
#include "blog/PostArticle.h"
#include "collect/ArticleChecks.h"
#include "collect/ArticleCutting.h"
#include "collect/ContentProcessing.h"
#include "collect/PublishOptions.h"
#include "collect/SourceRequests.h"
#include "form/ControlModel.h"

namespace images {
class ImagePairs;
}

namespace collect {

// 图片本地化: the article's images fetched and put on the blog, the content pointing at them.
struct ArticleImageHandling {
    bool localise = false;
    images::ImagePairs* pairs = nullptr;  // which images are on which blog already
};

// The publishing options as they apply to one article.
struct ArticlePublishing {
    const PublishOptions* options = nullptr;  // none: every option at its default
    std::string date{};                       // empty: the write page's time
};

// What a run reads from the window once, at its start.
struct RunRule {
    ArticleRule article;
    blog::PublishFields fields;      // tags, category and time of the write page; no title or content
    ContentProcessing processing{};  // the configuration's, given with the run's options
};

RunRule ReadRunRule(form::ControlModel& model);

struct QueuedArticleResult {
    blog::PublishOutcome outcome;
    bool posted = false;        // the article went to the blog (which may still have refused it)
    std::string title;          // as cut, plain text
    int images = 0;             // with localisation: distinct image addresses of the content
    int remoteImages = 0;       // of those, how many still point at their source site
    bool tagsHeldBack = false;  // a draft's tags not sent, as the blog would show them
    std::string page;           // as fetched, for the working box
    int pages = 0;              // the article's pages joined
    CutFailure cutFailure = CutFailure::None;  // what the markers failed to cut out
};

// The source requests go with the page requests and the image requests. Touches no control: the
// caller shows the page.
QueuedArticleResult PublishQueuedArticle(const RunRule& rule, blog::BlogSession& session,
                                         std::string_view address, const SourceRequests& requests = {},
                                         const ArticleImageHandling& imageHandling = {},
                                         const ArticlePublishing& publishing = {});

}  // namespace collect
