/*
 * Runs the publish of one article around its images. Distinct addresses are looked up among the
 * remembered pairs and otherwise fetched; the article is then published, the fetched images are
 * uploaded under its id, and a second save points the content at them. `local` holds the addresses
 * known beforehand and `uploaded` the new ones, both keyed by source address.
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

}  // namespace

// With 5 distinct addresses, 1 remembered, 3 fetched and 2 of those uploaded, the second save
// points at 3 and `remote` is 2; if that save fails, `remote` is 4.
LocalisedPublish PublishWithLocalImages(blog::PublishFields fields, const LocalisationContext& context,
                                        const ArticleSteps& steps) {
    LocalisedPublish result;
    const std::vector<ArticleImage> found = FindArticleImages(fields.content, context.articleAddress);
    std::vector<std::string> addresses;
    for (const ArticleImage& image : found)
        if (std::find(addresses.begin(), addresses.end(), image.address) == addresses.end())
            addresses.push_back(image.address);
    result.images = static_cast<int>(addresses.size());

    std::map<std::string, std::string> local;
    std::vector<PendingImage> pending;
    for (const std::string& address : addresses) {
        if (context.pairs) {
            if (std::optional<std::string> known = context.pairs->Find(context.blogAddress, address)) {
                local[address] = *known;
                continue;
            }
        }
        std::optional<FetchedImage> image =
            FetchImage(address, {.referer = context.articleAddress, .extraHeaders = context.extraHeaders});
        if (image) pending.push_back({address, std::move(*image)});
    }
    // The spans in `found` are byte offsets into this text, so both replacements must start from
    // it and not from content already changed.
    const std::string original = fields.content;
    fields.content = ReplaceImageAddresses(original, found, local);
    if (pending.empty()) {
        result.outcome = steps.publish(fields);
        result.remote = result.images - static_cast<int>(local.size());
        return result;
    }

    const blog::NamedPublish first = steps.publishForId(fields);
    result.outcome = first.outcome;
    // Without an id there is no article to upload for, so the fetched images are dropped and keep
    // their source addresses.
    if (!first.outcome.saved || first.articleId.empty()) {
        result.remote = result.images - static_cast<int>(local.size());
        return result;
    }
    // The same bytes under two addresses are one file on the blog.
    std::map<std::string, std::string> uploadedByName;
    std::map<std::string, std::string> uploaded;
    for (const PendingImage& item : pending) {
        std::optional<std::string> address;
        if (const auto same = uploadedByName.find(item.image.fileName); same != uploadedByName.end())
            address = same->second;
        else
            address = steps.upload(first.articleId, item.image);
        // A failed upload is not noted by name, so the same bytes under a later address are tried
        // again.
        if (!address) continue;
        uploadedByName[item.image.fileName] = *address;
        uploaded[item.sourceAddress] = *address;
    }
    std::map<std::string, std::string> all = local;
    // No key is in both maps, since a remembered address is not fetched.
    all.insert(uploaded.begin(), uploaded.end());
    if (!uploaded.empty()) {
        fields.content = ReplaceImageAddresses(original, found, all);
        if (!steps.update(first.articleId, fields)) all = local;
    }
    // Remembered whether or not the article points at them: the files are on the blog either way.
    if (context.pairs)
        for (const auto& [source, address] : uploaded)
            context.pairs->Remember(context.blogAddress, source, address);
    result.remote = result.images - static_cast<int>(all.size());
    return result;
}

}  // namespace images
