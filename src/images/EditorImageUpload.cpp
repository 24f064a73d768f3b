/*
 * Checks a picked picture, then uploads it by the route of the session's blog generation and
 * returns either its address or a reason. Outside pro an upload needs an article id, so the id of
 * a saved draft is kept in the session and reused by later calls.
 */
#include "images/EditorImageUpload.h"

#include "blog/PostArticle.h"
#include "images/BlogUploads.h"
#include "images/ImageDownload.h"
#include "images/ImageFileName.h"
#include "text/Cp936.h"

namespace images {
namespace {

EditorUpload Refused(std::string_view reasonUtf8, std::string_view more = {}) {
    return {.reason = text::Utf8ToCp936(reasonUtf8) + std::string(more)};
}

}  // namespace

EditorUpload UploadEditorImage(blog::BlogSession& session, const blog::PublishFields& draftFields,
                               std::string bytes) {
    // Login, size and kind are checked before anything is sent, so a picture refused here leaves
    // no draft behind.
    if (!session.LoggedIn()) return Refused(kUploadNeedsLogin);
    if (bytes.size() > kImageByteLimit) return Refused(kUploadTooLarge);
    const std::optional<ImageKind> kind = DetectImageKind(bytes);
    if (!kind) return Refused(kUploadNotAnImage);
    FetchedImage image{.bytes = std::move(bytes), .kind = *kind};
    image.fileName = ImageFileName(image.bytes, image.kind);

    std::optional<std::string> address;
    if (session.Generation() == blog::BlogGeneration::Pro) {
        address = UploadMedia(session, image);
    } else {
        std::string articleId = session.WritePageArticle();
        if (articleId.empty()) {
            const blog::NamedPublish draft = blog::SaveDraftNamingId(session, draftFields);
            if (!draft.outcome.saved || draft.articleId.empty())
                return Refused(kUploadDraftFailed, draft.outcome.reason);
            articleId = draft.articleId;
            // Stored before the upload, so that a retry after a refused upload reuses this draft.
            session.SetWritePageArticle(articleId);
        }
        address = UploadAttachment(session, articleId, image);
    }
    if (!address) return Refused(kUploadRefused);
    return {.address = std::move(*address)};
}

}  // namespace images
