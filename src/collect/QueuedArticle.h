#pragma once
// One queued address from its page to the blog's answer: fetched, checked, cut, checked again and
// posted. Nothing is posted for a page that could not be fetched, is empty, or whose markers cut out
// no title or no content: a blank article on the public blog would be logged as a success.

#include <string>
#include <string_view>

#include "blog/BlogSession.h"
#include "blog/PostArticle.h"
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

struct QueuedArticleResult {
    blog::PublishOutcome outcome;
    bool posted = false;   // the article went to the blog (which may still have refused it)
    std::string title;     // as cut, plain text
    int images = 0;        // with localisation: distinct image addresses of the content
    int remoteImages = 0;  // of those, how many still point at their source site
};

// `extraHeaders` go with the page request and the image requests (the User-Agent of the
// collector's settings).
QueuedArticleResult PublishQueuedArticle(form::ControlModel& model, blog::BlogSession& session,
                                         std::string_view address, const std::string& extraHeaders = {},
                                         const ArticleImageHandling& imageHandling = {});

}  // namespace collect
