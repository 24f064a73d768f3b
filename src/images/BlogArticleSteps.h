#pragma once

#include "blog/BlogSession.h"
#include "images/ImageLocalisation.h"

namespace images {

// The localisation's steps on the blog the session speaks to, both on the session's generation:
// the publish of the blog client, its publish that names the article's id, its second save of that
// article, and the upload (5.x/6.x: an attachment of that article; pro: the media library).
ArticleSteps BlogArticleSteps(blog::BlogSession& session);

}  // namespace images
