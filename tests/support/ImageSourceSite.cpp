/*
 * Serves pages and images from a loopback server and can tie an image to a Referer. Setters store
 * finished responses with an optional required Referer prefix; Answer, running on the server's
 * connection threads, finds the entry by exact target and chooses between 404, 403 with a picture
 * as body, and the stored response. One mutex guards the entries, so they can change while
 * requests arrive.
 */
#include "support/ImageSourceSite.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace testsupport {

// Reads the file in binary so the bytes arrive unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string TestImage(std::string_view name) {
    std::ifstream file(std::string(QUILLMERE_TEST_IMAGES_DIR) + "/" + std::string(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct ImageSourceSite::Impl {
    struct Entry {
        std::shared_ptr<const std::string> response;
        std::string referer;
    };

    mutable std::mutex mutex;
    std::map<std::string, Entry, std::less<>> entries;  // guarded by mutex

    Reply Answer(const RawRequest& request) {
        std::lock_guard lock(mutex);
        const auto found = entries.find(request.target);
        if (found == entries.end())
            return Respond("404 Not Found", "not here", "Content-Type: text/html\r\n");
        // The rule is a prefix match: with a referer ending in "/news/", a request from
        // "/news/1.html" below it passes, while one from "/other/" gets the 403. A request without
        // a Referer is refused too, since an empty value cannot start with a non-empty prefix.
        if (!found->second.referer.empty() && !request.Header("Referer").starts_with(found->second.referer))
            return Respond("403 Forbidden", HotlinkPicture(), "Content-Type: image/gif\r\n");
        return Reply::Shared(found->second.response);
    }

    // Last, so it stops before the entries its handler reads go away.
    ScriptedServer server;
};

ImageSourceSite::ImageSourceSite() : impl_(std::make_unique<Impl>()) {
    Impl* impl = impl_.get();
    impl_->server.Handle([impl](const RawRequest& request) { return impl->Answer(request); });
}

ImageSourceSite::~ImageSourceSite() = default;

std::string ImageSourceSite::BaseUrl() const {
    return impl_->server.BaseUrl();
}

std::string ImageSourceSite::Url(std::string_view path) const {
    return BaseUrl() + std::string(path);
}

void ImageSourceSite::SetPage(std::string path, std::string bytes) {
    std::lock_guard lock(impl_->mutex);
    impl_->entries[std::move(path)] = {
        std::make_shared<const std::string>(Respond("200 OK", bytes, "Content-Type: text/html\r\n")), ""};
}

void ImageSourceSite::SetImage(std::string path, std::string bytes, ImageRule rule) {
    std::lock_guard lock(impl_->mutex);
    impl_->entries[std::move(path)] = {std::make_shared<const std::string>(Respond(
                                           "200 OK", bytes, "Content-Type: " + rule.contentType + "\r\n")),
                                       rule.referer};
}

std::vector<RawRequest> ImageSourceSite::Requests() const {
    return impl_->server.Requests();
}

// Compares whole targets and counts refused requests as well, so a 403 or 404 still adds one.
int ImageSourceSite::RequestCount(std::string_view path) const {
    int count = 0;
    for (const RawRequest& request : impl_->server.Requests()) count += request.target == path ? 1 : 0;
    return count;
}

const std::string& ImageSourceSite::HotlinkPicture() {
    // Loaded from disk on first use and kept for the rest of the process, which lets callers hold
    // the reference.
    static const std::string picture = TestImage("blue.gif");
    return picture;
}

}  // namespace testsupport
