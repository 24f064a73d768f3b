#include "blog/PostArticle.h"

#include "blog/BlogFlows.h"
#include "blog/BlogReasons.h"
#include "blog/PublishChecks.h"

namespace blog {

PublishOutcome PostArticle(BlogSession& session, const PublishFields& fields) {
    const BlogGeneration generation = session.Generation();
    if (std::string refusal = session.WriteForm().refusal; !refusal.empty())
        return {false, std::move(refusal)};
    if (std::string problem = CheckBeforeSending(fields, generation); !problem.empty())
        return {false, std::move(problem)};
    const BlogAnswer answer = generation == BlogGeneration::Pro ? SaveProArticle(session, fields)
                                                                : SaveClassicArticle(session, fields);
    if (IsSavedAnswer(answer)) return {true, {}};
    return {false, PublishFailureReason(answer)};
}

}  // namespace blog
