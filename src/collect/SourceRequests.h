#pragma once
// How every request to the source site goes out: the collector's User-Agent, the configuration's
// cookie and Referer, and its proxy. List pages, article pages, their following pages and their
// images all go the same way, so a site that checks one of them sees the same visitor throughout.

#include <memory>
#include <string>

#include "collect/CollectSettings.h"
#include "collect/ContentProcessing.h"
#include "collect/PageRendering.h"

namespace rendering {
class RenderHelper;
}

namespace collect {

struct SourceRequests {
    std::string pageHeaders{};   // header lines (CR LF between them) for list and article pages
    std::string imageHeaders{};  // the same without the Referer: an image's Referer is its article
    std::string proxy{};         // "scheme://host:port"; empty: a direct connection
    // Set: article pages and their following pages are opened in the browser, as `rendering` says.
    std::shared_ptr<rendering::RenderHelper> articleRenderer{};
    PageRendering rendering{};

    bool operator==(const SourceRequests&) const = default;
};

// Line breaks and other control characters are dropped from every value, so none can add a header
// line; a cookie pasted with its "Cookie:" name is taken without it.
SourceRequests SourceRequestsFor(const CollectSettings& settings, const ContentProcessing& processing = {});

}  // namespace collect
