#pragma once
// One queued address from its page to the blog's answer: fetched, checked, cut, checked again and
// posted. Nothing is posted for a page that could not be fetched, is empty, or whose markers cut out
// no title or no content: a blank article on the public blog would be logged as a success.

#include <functional>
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
#include "rules/Rule.h"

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

// The article as its pages gave it, before anything goes to the blog.
struct CutQueuedArticle {
    std::string refusal{};  // program text: why there is nothing to post (the source's fault); empty: cut
    std::string title{};    // as cut and ruled, plain text
    std::string content{};
    std::string page{};                        // the first page as fetched, for the working box
    std::string working{};                     // the first page as the markers saw it, for tags and excerpt
    int pages = 0;                             // the article's pages joined
    CutFailure cutFailure = CutFailure::None;  // what the markers failed to cut out
};

// Cut by the rule and the configuration's content processing, `date` standing for the post date in
// the content rules. The source requests go with the page requests. Touches no control: the caller
// shows the page.
CutQueuedArticle FetchAndCut(const rules::Rule& rule, const ContentProcessing& processing,
                             std::string_view date, std::string_view address,
                             const SourceRequests& requests = {});

// Called with the fields just before the article's first save request goes out; a reason (program
// text) keeps the save from going out and becomes the outcome's.
using BeforeSave = std::function<std::string(const blog::PublishFields&)>;

struct PostedArticle {
    blog::PublishOutcome outcome{};
    bool sent = false;          // a save request went out (the blog may still have refused it)
    std::string articleId{};    // the blog's id, where its answer named one
    int images = 0;             // with localisation: distinct image addresses of the content
    int remoteImages = 0;       // of those, how many still point at their source site
    bool tagsHeldBack = false;  // a draft's tags not sent, as the blog would show them
};

// The cut article posted with the write page's tags, category and time (`writePage`, read once at
// the run's start) and the publishing options, dated at this moment unless a spread gives its date;
// the source requests also go with the image requests.
PostedArticle PostCutArticle(const blog::PublishFields& writePage, blog::BlogSession& session,
                             std::string_view address, const CutQueuedArticle& article,
                             const SourceRequests& requests = {},
                             const ArticleImageHandling& imageHandling = {},
                             const ArticlePublishing& publishing = {}, const BeforeSave& beforeSave = {});

}  // namespace collect
