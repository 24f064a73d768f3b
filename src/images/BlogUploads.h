#pragma once
// Putting one image on the blog, as each emlog generation's own admin pages upload a file. Both run
// with the session's cookies on any thread; neither follows a redirect, since where the blog sends
// us is its answer.

#include <optional>
#include <string>
#include <string_view>

#include "blog/BlogSession.h"
#include "images/ImageDownload.h"

namespace images {

// emlog 5.x/6.x: posts the file as `attach[]` to admin/attachment.php?action=upload&logid=<id>,
// which files it among that article's attachments and answers with a redirect to the article's
// attachment library; the library page gives the address the blog serves the file at. The file goes
// up as its ImageFileName with "-<id>" before the extension, so that no two articles share a file. The blog's
// address of the file (program text), or nullopt when the blog refused it (a type it does not
// take, a size over its limit, no login) or its library does not list it.
std::optional<std::string> UploadAttachment(blog::BlogSession& session, std::string_view articleId,
                                            const FetchedImage& image);

// emlog pro 2.x: posts the file as `editormd-image-file` to admin/media.php?action=upload&editor=1,
// the media library's upload for editors, which answers JSON whose `url` is the file's address.
std::optional<std::string> UploadMedia(blog::BlogSession& session, const FetchedImage& image);

// emlog pro's REST API: posts the file as `file` to ?rest-api=upload with the session's API key as a
// field of the same body, into the media library; the answer's data.url is the file's address.
std::optional<std::string> UploadThroughApi(blog::BlogSession& session, const FetchedImage& image);

}  // namespace images
