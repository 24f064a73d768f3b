#pragma once
// Fetching one image of an article from its source site, as the article's own page would: with the
// article's address as Referer (sites that refuse hot-linking check it), the time-outs of the
// collector's page fetches, and no more than kImageByteLimit bytes read.

#include <optional>
#include <string>
#include <string_view>

#include "images/ImageKind.h"

namespace images {

inline constexpr std::size_t kImageByteLimit = 5 * 1024 * 1024;

struct ImageFetchOptions {
    std::string referer{};       // the article's address, program text
    std::string extraHeaders{};  // further header lines (the collector's User-Agent)
    std::string proxy{};         // the source site's proxy, "scheme://host:port"; empty: direct
};

struct FetchedImage {
    std::string bytes{};
    ImageKind kind = ImageKind::Png;
    std::string fileName{};  // the name it is uploaded under (see ImageFileName)
};

// The image at the address; nullopt when no 2xx answer came, the body was over the limit or empty,
// or its bytes are not one of the image kinds, whatever the address or Content-Type claim. A server
// on a local address (see LocalServers.h) is not asked unless the referer is on one too.
std::optional<FetchedImage> FetchImage(std::string_view address, const ImageFetchOptions& options);

}  // namespace images
