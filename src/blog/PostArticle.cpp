#include "blog/PostArticle.h"

#include "blog/PublishArticle.h"

namespace blog {

PublishOutcome PostArticle(BlogSession& session, const PublishFields& fields) {
    const FilledBody body = FillPublishTemplate(fields, session);
    PublishOutcome outcome;
    outcome.saved = PublishArticle(session, body) == 302;
    return outcome;
}

}  // namespace blog
