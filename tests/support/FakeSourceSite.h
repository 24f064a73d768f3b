#pragma once
// A site to collect from, on loopback: pages by path, served as the bytes given (so a page can be in
// GBK or UTF-8 and name its charset in a meta tag, as real sites do), any other path 404. A page can
// be served slowly, to show what the client does while it waits.
//
//   testsupport::FakeSourceSite site;
//   site.SetPage("/list.html", gbkBytes);
//   ... fetch site.Url("/list.html") ...

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScriptedServer.h"

namespace testsupport {

class FakeSourceSite {
public:
    FakeSourceSite();
    ~FakeSourceSite();
    FakeSourceSite(const FakeSourceSite&) = delete;
    FakeSourceSite& operator=(const FakeSourceSite&) = delete;

    // "http://127.0.0.1:<port>", without a trailing slash.
    std::string BaseUrl() const;
    std::string Url(std::string_view path) const;

    // Served with "Content-Type: text/html" and no charset: the page's own meta tag names it.
    void SetPage(std::string path, std::string bytes);
    // Sent in pieces of `pieceSize` bytes with `pause` before each.
    void SetSlowPage(std::string path, std::string bytes, std::chrono::milliseconds pause,
                     std::size_t pieceSize);

    // The request targets in arrival order.
    std::vector<std::string> RequestedPaths() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
