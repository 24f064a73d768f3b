/*
 * Publishes an article and moves its images to the blog. Known copies are put in first; if nothing
 * is left to upload, one publish is enough. Otherwise the article is published to learn its id,
 * the fetched images are uploaded under that id, and a second save points the content at them. An
 * image that cannot be fetched or uploaded keeps its source address and is counted as remote.
 */
#include "images/ImageLocalisation.h"

#include <algorithm>
#include <map>
#include <vector>

#include "images/ArticleImages.h"

namespace images {
namespace {

struct PendingImage {
    std::string sourceAddress;
    FetchedImage image;
};

// The addresses that stay with their source: those written relative to the article point at it
// absolutely, since the blog's page would resolve them against the blog.
void PointRemoteAtTheirSource(const std::vector<ArticleImage>& found,
                              std::map<std::string, std::string>& all) {
    // An address mapped to itself makes the replacement write the absolute form; an address that
    // already has a copy keeps that copy.
    for (const ArticleImage& image : found)
        if (image.relative && !all.contains(image.address)) all[image.address] = image.address;
}

}  // namespace

LocalisedPublish PublishWithLocalImages(blog::PublishFields fields, const LocalisationContext& context,
                                        const ArticleSteps& steps) {
    LocalisedPublish result;
    const std::vector<ArticleImage> found = FindArticleImages(fields.content, context.articleAddress);
    std::vector<std::string> addresses;
    // Each address is handled once, in content order: an image shown three times counts as one in
    // `images` and is fetched once.
    for (const ArticleImage& image : found)
        if (std::find(addresses.begin(), addresses.end(), image.address) == addresses.end())
            addresses.push_back(image.address);
    result.images = static_cast<int>(addresses.size());

    // Copies of other articles only where the blog keeps them for every article.
    ImagePairs* const blogWide = steps.blogWideCopies ? context.pairs : nullptr;
    std::map<std::string, std::string> local;
    std::vector<PendingImage> pending;
    for (const std::string& address : addresses) {
        if (blogWide) {
            if (std::optional<std::string> known = blogWide->Find(context.blogAddress, address)) {
                local[address] = *known;
                continue;
            }
        }
        std::optional<FetchedImage> image = FetchImage(address, {.referer = context.articleAddress,
                                                                 .extraHeaders = context.extraHeaders,
                                                                 .proxy = context.proxy});
        // A failed fetch does not stop the publish; the address gets no entry in `local` or
        // `pending` and so counts as remote.
        if (!image) continue;
        if (blogWide) {
            if (std::optional<std::string> known =
                    blogWide->FindBytes(context.blogAddress, image->fileName)) {
                // The same bytes are already on the blog under another source address. Remembering
                // this address too lets a later lookup succeed without a download.
                local[address] = *known;
                blogWide->Remember(context.blogAddress, address, image->fileName, *known);
                continue;
            }
        }
        pending.push_back({address, std::move(*image)});
    }
    // The offsets in `found` refer to this text, so each replacement starts from it and never from
    // content already replaced.
    const std::string original = fields.content;
    // Takes only maps of real copies. It must not see a map after PointRemoteAtTheirSource, whose
    // entries for source addresses would be counted as copies.
    const auto remoteCount = [&result](const std::map<std::string, std::string>& pointed) {
        return result.images - static_cast<int>(pointed.size());
    };
    if (pending.empty()) {
        result.remote = remoteCount(local);
        PointRemoteAtTheirSource(found, local);
        fields.content = ReplaceImageAddresses(original, found, local);
        result.outcome = steps.publish(fields);
        return result;
    }

    std::map<std::string, std::string> first = local;
    PointRemoteAtTheirSource(found, first);
    // The first publish already carries the known copies, while pending images still show from
    // their source, so the article stays usable if a later step fails.
    fields.content = ReplaceImageAddresses(original, found, first);
    const blog::NamedPublish named = steps.publishForId(fields);
    result.outcome = named.outcome;
    if (!named.outcome.saved || named.articleId.empty()) {
        result.remote = remoteCount(local);
        return result;
    }
    // The same bytes under two addresses are one file on the blog.
    std::map<std::string, std::string> uploadedByName;
    std::map<std::string, std::string> uploaded;
    for (const PendingImage& item : pending) {
        std::optional<std::string> address;
        // Only successful uploads are recorded by name, so after a refusal the same bytes under a
        // second address are tried again.
        if (const auto same = uploadedByName.find(item.image.fileName); same != uploadedByName.end())
            address = same->second;
        else
            address = steps.upload(named.articleId, item.image);
        if (!address) continue;
        uploadedByName[item.image.fileName] = *address;
        uploaded[item.sourceAddress] = *address;
    }
    std::map<std::string, std::string> all = local;
    all.insert(uploaded.begin(), uploaded.end());
    // An article the blog dated itself keeps that date: sent again without one, it would be re-dated.
    if (fields.time.empty()) fields.time = named.outcome.postDate;
    if (!uploaded.empty()) {
        std::map<std::string, std::string> pointed = all;
        PointRemoteAtTheirSource(found, pointed);
        fields.content = ReplaceImageAddresses(original, found, pointed);
        // If the second save fails, the blog still holds the first content, so the new uploads do
        // not count. With three images, one known and two uploaded, `remote` is then 2 instead of
        // 0.
        if (!steps.update(named.articleId, fields)) all = local;
    }
    // Remembered whether or not the article points at them: the files are on the blog either way.
    if (blogWide)
        for (const PendingImage& item : pending)
            if (const auto copy = uploaded.find(item.sourceAddress); copy != uploaded.end())
                blogWide->Remember(context.blogAddress, item.sourceAddress, item.image.fileName,
                                   copy->second);
    result.remote = remoteCount(all);
    return result;
}

}  // namespace images
