#pragma once
// One article from its fields to the blog's answer, for the hand-written publish and the batch. The
// session knows which blog it speaks to; the caller only learns whether the article was saved and,
// when it was not, why.

#include <string>

#include "blog/BlogSession.h"
#include "blog/FillPublishTemplate.h"

namespace blog {

struct PublishOutcome {
    bool saved = false;
    // Why the blog did not save it, in program text; empty when saved (and when no reason is known).
    std::string reason{};
};

// Fills the save form with the fields and posts it with the session's cookies.
PublishOutcome PostArticle(BlogSession& session, const PublishFields& fields);

}  // namespace blog
