#pragma once
// A source site for articles with images, on loopback: pages as FakeSourceSite serves them, and
// images that may insist on a Referer, as sites that refuse hot-linking do (the wrong Referer gets
// a 403 whose body is itself a picture: "no hot-linking", which must never reach a blog).
//
//   testsupport::ImageSourceSite site;
//   site.SetImage("/img/a.png", testsupport::TestImage("red.png"), {.referer = site.Url("/news/")});
//   site.SetPage("/news/1.html", "<div id=c><img src=\"" + site.Url("/img/a.png") + "\"></div>");

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScriptedServer.h"

namespace testsupport {

// The bytes of tests/data/images/<name>: red.png, green.jpg, blue.gif, yellow.webp (8 x 6 pixels).
std::string TestImage(std::string_view name);

struct ImageRule {
    std::string contentType = "image/png";
    // Served only to requests whose Referer begins with this; empty: to everyone.
    std::string referer{};
};

class ImageSourceSite {
public:
    ImageSourceSite();
    ~ImageSourceSite();
    ImageSourceSite(const ImageSourceSite&) = delete;
    ImageSourceSite& operator=(const ImageSourceSite&) = delete;

    std::string BaseUrl() const;  // "http://127.0.0.1:<port>"
    std::string Url(std::string_view path) const;

    // Served as text/html without a charset.
    void SetPage(std::string path, std::string bytes);
    void SetImage(std::string path, std::string bytes, ImageRule rule = {});

    std::vector<RawRequest> Requests() const;
    // How often a path was asked for.
    int RequestCount(std::string_view path) const;

    // The bytes a refused hot-link gets (a GIF).
    static const std::string& HotlinkPicture();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
