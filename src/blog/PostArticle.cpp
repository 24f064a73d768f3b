#include "blog/PostArticle.h"

#include <chrono>

#include "blog/BlogFlows.h"
#include "blog/BlogReasons.h"
#include "blog/ProApi.h"
#include "blog/PublishChecks.h"

namespace blog {
namespace {

struct PostedAnswer {
    PublishOutcome outcome{};
    BlogAnswer answer{};
    std::string articleId{};  // through the API: the id it named
};

// Through pro's REST API: the same checks, except that an article without a time is dated by the API
// at the blog's own now.
PostedAnswer PostThroughApi(BlogSession& session, const PublishFields& fields) {
    PublishFields checked = fields;
    if (checked.time.empty()) checked.time = "2000-01-01 00:00:00";
    if (std::string problem = CheckBeforeSending(checked, BlogGeneration::Pro); !problem.empty())
        return {{false, std::move(problem)}, {}, {}};
    ApiAnswer answer = ApiSaveArticle(session, fields);
    const auto answeredAt = std::chrono::system_clock::now();
    const bool saved = answer.failure == ApiFailure::None;
    PostedAnswer posted{{saved, std::move(answer.reason)}, {}, std::move(answer.articleId)};
    posted.outcome.requestRefused = RefusesTheRequest(answer.failure);
    // The body went out and nothing came back: the blog may have saved it all the same.
    posted.outcome.answered = answer.failure != ApiFailure::NoAnswer;
    // The blog dated the article by its own clock, which without a login nothing else told and which
    // may stand hours from this computer's: read back, its date says where that clock stands.
    if (saved && fields.readBackDate && fields.time.empty() && fields.articleId.empty() &&
        !posted.articleId.empty()) {
        posted.outcome.postDate = ApiArticleDate(session, posted.articleId, fields.draft);
        if (!posted.outcome.postDate.empty() && !session.Clock().KnowsBlogTime())
            session.SetClock(BlogClock::FromBlogTime(posted.outcome.postDate, answeredAt));
    }
    return posted;
}

PostedAnswer Post(BlogSession& session, const PublishFields& given, SaveAction action) {
    if (!session.ApiKey().empty()) return PostThroughApi(session, given);
    const BlogGeneration generation = session.Generation();
    if (std::string refusal = session.WriteForm().refusal; !refusal.empty())
        return {{false, std::move(refusal)}, {}};
    const PublishFields fields = FieldsForBlog(given, generation);
    if (std::string problem = CheckBeforeSending(fields, generation); !problem.empty())
        return {{false, std::move(problem)}, {}};
    PostedAnswer posted;
    posted.answer = generation == BlogGeneration::Pro ? SaveProArticle(session, fields, action)
                                                      : SaveClassicArticle(session, fields, action);
    const bool saved = action == SaveAction::PublishNamingId ? !AutosavedArticleId(posted.answer).empty()
                                                             : IsSavedAnswer(posted.answer);
    posted.outcome =
        saved ? PublishOutcome{true, {}} : PublishOutcome{false, PublishFailureReason(posted.answer)};
    posted.outcome.answered = posted.answer.status != 0;
    return posted;
}

}  // namespace

PublishOutcome PostArticle(BlogSession& session, const PublishFields& fields) {
    return Post(session, fields, SaveAction::Publish).outcome;
}

NamedPublish PostArticleNamingId(BlogSession& session, const PublishFields& fields) {
    PostedAnswer posted = Post(session, fields, SaveAction::PublishNamingId);
    if (!posted.articleId.empty()) return {std::move(posted.outcome), std::move(posted.articleId)};
    return {std::move(posted.outcome), AutosavedArticleId(posted.answer)};
}

NamedPublish SaveDraftNamingId(BlogSession& session, PublishFields fields) {
    fields.draft = true;
    return PostArticleNamingId(session, fields);
}

PublishOutcome SaveArticleAgain(BlogSession& session, const PublishFields& fields) {
    // An id that is empty or holds a non-digit ends here with no reason given; posted with an
    // empty id, the article would be saved as a new one.
    if (fields.articleId.empty() || fields.articleId.find_first_not_of("0123456789") != std::string::npos)
        return {false, {}};
    return Post(session, fields, SaveAction::SaveAgain).outcome;
}

}  // namespace blog
