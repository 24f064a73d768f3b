#include "blog/PostArticle.h"

#include "blog/BlogFlows.h"
#include "blog/BlogReasons.h"
#include "blog/PublishChecks.h"

namespace blog {
namespace {

struct PostedAnswer {
    PublishOutcome outcome{};
    BlogAnswer answer{};
};

PostedAnswer Post(BlogSession& session, const PublishFields& given, SaveAction action) {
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
    return posted;
}

}  // namespace

PublishOutcome PostArticle(BlogSession& session, const PublishFields& fields) {
    return Post(session, fields, SaveAction::Publish).outcome;
}

NamedPublish PostArticleNamingId(BlogSession& session, const PublishFields& fields) {
    PostedAnswer posted = Post(session, fields, SaveAction::PublishNamingId);
    return {std::move(posted.outcome), AutosavedArticleId(posted.answer)};
}

NamedPublish SaveDraftNamingId(BlogSession& session, PublishFields fields) {
    fields.draft = true;
    return PostArticleNamingId(session, fields);
}

PublishOutcome SaveArticleAgain(BlogSession& session, const PublishFields& fields) {
    if (fields.articleId.empty() || fields.articleId.find_first_not_of("0123456789") != std::string::npos)
        return {false, {}};
    return Post(session, fields, SaveAction::SaveAgain).outcome;
}

}  // namespace blog
