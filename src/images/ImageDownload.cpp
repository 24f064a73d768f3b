#include "images/ImageDownload.h"

#include "http/ObjectFetch.h"
#include "images/ImageFileName.h"
#include "images/LocalServers.h"

namespace images {

std::optional<FetchedImage> FetchImage(std::string_view address, const ImageFetchOptions& options) {
    std::string headers;
    if (!options.referer.empty()) headers += "Referer: " + options.referer;
    if (!options.extraHeaders.empty()) headers += (headers.empty() ? "" : "\r\n") + options.extraHeaders;
    // Only an article on the user's own machine or network may take its images from there.
    const bool localArticle = HasLocalHost(options.referer);
    // Through a proxy the connection is to the proxy, whose own address says nothing about the
    // image's server: the address's host is all there is to go by.
    const bool proxied = !options.proxy.empty();
    if (proxied && !localArticle && HasLocalHost(address)) return std::nullopt;
    http::Response response =
        http::ObjectFetch(address, {.extraHeaders = headers,
                                    .proxy = options.proxy,
                                    .maxBodyBytes = kImageByteLimit,
                                    .acceptServer = [localArticle, proxied](std::string_view ip) {
                                        return localArticle || proxied || !IsLocalServer(ip);
                                    }});
    const int status = response.status;
    std::string bytes = std::move(response.body);
    if (status < 200 || status > 299 || bytes.empty() || bytes.size() > kImageByteLimit) return std::nullopt;
    const std::optional<ImageKind> kind = DetectImageKind(bytes);
    if (!kind) return std::nullopt;
    FetchedImage image{.bytes = std::move(bytes), .kind = *kind};
    image.fileName = ImageFileName(image.bytes, image.kind);
    return image;
}

}  // namespace images
