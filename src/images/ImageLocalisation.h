#pragma once
// Publishing an article with its images put on the blog itself. The blog hears of the article only
// once its images are known: images that are on this blog already (remembered pairs) are pointed at
// straight away, and the others are fetched and checked first. Only when at least one of them is a
// real image is the article published in a way that names its id; the images are then uploaded for
// that article and the article saved once more, pointing at them. A refused article therefore
// leaves no file on the blog, there is never a draft, and every uploaded file belongs to a published
// article (6.x lists it among that article's attachments and removes it with the article).
//
// Where a copy may serve other articles depends on the blog: pro's media library is the blog's, so
// a copy is found by the image's address, then by the hash of its bytes once fetched, among every
// article's; a 5.x/6.x attachment is deleted with its article, so each article uploads its own,
// shared only among that article's images.
//
// An image that cannot be fetched, is not an image, is too large or is refused by the blog keeps its
// source address (an address written relative to the article becomes absolute, so that the blog
// still finds it there); the article is published all the same.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "blog/FillPublishTemplate.h"
#include "blog/PostArticle.h"
#include "images/ImageDownload.h"
#include "images/ImagePairs.h"

namespace images {

// What the blog does for the localisation, per emlog generation (see BlogArticleSteps).
struct ArticleSteps {
    // Publishes the article as without localisation.
    std::function<blog::PublishOutcome(const blog::PublishFields&)> publish;
    // Publishes the article and learns its id.
    std::function<blog::NamedPublish(const blog::PublishFields&)> publishForId;
    // Saves the published article with that id again with these fields; whether the blog saved it.
    std::function<bool(std::string_view articleId, const blog::PublishFields&)> update;
    // Puts one image on the blog for the article with that id; the blog's address of the file.
    std::function<std::optional<std::string>(std::string_view articleId, const FetchedImage&)> upload;
    // Whether an uploaded file serves every article of the blog (pro's media library), not only
    // the one it was uploaded for (5.x/6.x attachments, deleted with their article).
    bool blogWideCopies = false;
};

struct LocalisationContext {
    std::string articleAddress{};  // where the article was collected from (the images' Referer)
    std::string blogAddress{};     // which blog the pairs are remembered for
    std::string extraHeaders{};    // for the source site's requests (the collector's User-Agent)
    std::string proxy{};           // the source site's proxy; empty: direct
    ImagePairs* pairs = nullptr;   // blog-wide copies; not passed: nothing remembered beyond this article
};

struct LocalisedPublish {
    blog::PublishOutcome outcome{};
    int images = 0;  // distinct image addresses of the content, resolved against the article's
    int remote = 0;  // of those, how many still point at their source in the published article
};

LocalisedPublish PublishWithLocalImages(blog::PublishFields fields, const LocalisationContext& context,
                                        const ArticleSteps& steps);

}  // namespace images
