#pragma once
// One queued address from its page to the blog's answer: fetched, checked, cut, checked again and
// posted. Nothing is posted for a page that could not be fetched, is empty, or whose markers cut out
// no title or no content: a blank article on the public blog would be logged as a success.

#include <string>
#include <string_view>

#include "blog/BlogSession.h"
#include "blog/PostArticle.h"
#include "form/ControlModel.h"

namespace collect {

struct QueuedArticleResult {
    blog::PublishOutcome outcome;
    bool posted = false;  // the article went to the blog (which may still have refused it)
    std::string title;    // as cut, plain text
};

// `extraHeaders` go with the page request (the User-Agent of the collector's settings).
QueuedArticleResult PublishQueuedArticle(form::ControlModel& model, blog::BlogSession& session,
                                         std::string_view address, const std::string& extraHeaders = {});

}  // namespace collect
