/*
 * Binds each step of an article's publish to one blog session. The lambdas hold the session by
 * reference, so it must outlive the returned steps.
 */
#include "images/BlogArticleSteps.h"

#include "images/BlogUploads.h"

namespace images {

ArticleSteps BlogArticleSteps(blog::BlogSession& session) {
    return {
        .publish =
            [&session](const blog::PublishFields& fields) { return blog::PostArticle(session, fields); },
        .publishForId =
            [&session](const blog::PublishFields& fields) {
                return blog::PostArticleNamingId(session, fields);
            },
        .update =
            [&session](std::string_view articleId, blog::PublishFields fields) {
                // `fields` is this lambda's own copy, so the id set here does not reach the
                // caller's fields.
                fields.articleId = articleId;
                return blog::SaveArticleAgain(session, fields).saved;
            },
        .upload =
            [&session](std::string_view articleId, const FetchedImage& image) {
                // A session with an API key uploads through the API whatever its generation;
                // without one the generation decides.
                if (!session.ApiKey().empty()) return UploadThroughApi(session, image);
                return session.Generation() == blog::BlogGeneration::Pro
                           ? UploadMedia(session, image)
                           : UploadAttachment(session, articleId, image);
            },
        .blogWideCopies = session.Generation() == blog::BlogGeneration::Pro,
    };
}

}  // namespace images
