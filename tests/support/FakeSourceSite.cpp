/*
 * Serves pages held in memory from a loopback server, matched by the exact request target. The
 * setters build each complete HTTP response once and store it under a lock. The server calls
 * Answer on its connection threads, which takes the same lock and hands back the stored response
 * whole or in timed pieces, so pages can be set or replaced while clients are fetching.
 */
#include "support/FakeSourceSite.h"

#include <map>
#include <mutex>

namespace testsupport {

struct FakeSourceSite::Impl {
    struct Page {
        std::shared_ptr<const std::string> response;
        std::chrono::milliseconds pause{0};
        std::size_t pieceSize = 0;
    };

    mutable std::mutex mutex;
    std::map<std::string, Page, std::less<>> pages;  // guarded by mutex

    Reply Answer(const RawRequest& request) {
        std::lock_guard lock(mutex);
        auto it = pages.find(request.target);
        if (it == pages.end()) return Respond("404 Not Found", "not here", "Content-Type: text/html\r\n");
        const Page& page = it->second;
        // The piece size picks the way of sending: 0, as SetPage leaves it, shares the stored
        // bytes, while anything larger copies them into a paced reply.
        if (page.pieceSize > 0) return Reply::Slowly(*page.response, page.pause, page.pieceSize);
        return Reply::Shared(page.response);
    }

    static std::shared_ptr<const std::string> Response(std::string_view bytes) {
        return std::make_shared<const std::string>(Respond("200 OK", bytes, "Content-Type: text/html\r\n"));
    }

    // Last, so it stops before the pages its handler reads go away.
    ScriptedServer server;
};

FakeSourceSite::FakeSourceSite() : impl_(std::make_unique<Impl>()) {
    Impl* impl = impl_.get();
    impl_->server.Handle([impl](const RawRequest& request) { return impl->Answer(request); });
}

FakeSourceSite::~FakeSourceSite() = default;

std::string FakeSourceSite::BaseUrl() const {
    return impl_->server.BaseUrl();
}

std::string FakeSourceSite::Url(std::string_view path) const {
    return BaseUrl() + std::string(path);
}

void FakeSourceSite::SetPage(std::string path, std::string bytes) {
    std::lock_guard lock(impl_->mutex);
    impl_->pages[std::move(path)] = {Impl::Response(bytes)};
}

void FakeSourceSite::SetSlowPage(std::string path, std::string bytes, std::chrono::milliseconds pause,
                                 std::size_t pieceSize) {
    std::lock_guard lock(impl_->mutex);
    // A piece size of 0 is stored as 1, because Answer would take 0 for an ordinary page and drop
    // the pause.
    impl_->pages[std::move(path)] = {Impl::Response(bytes), pause, pieceSize == 0 ? 1 : pieceSize};
}

// Read from the server's own record, so targets answered with 404 are listed too, and a repeated
// fetch appears again.
std::vector<std::string> FakeSourceSite::RequestedPaths() const {
    std::vector<std::string> paths;
    for (const RawRequest& request : impl_->server.Requests()) paths.push_back(request.target);
    return paths;
}

}  // namespace testsupport
