#pragma once
// A source page opened in the embedded browser (quillmere-render) rather than fetched: the same
// visitor as a plain fetch (the collector's User-Agent, the configuration's cookie and Referer, its
// proxy), the page given back as program text, and a failure as a fetch status, so the callers'
// checks read it as they read any failed page.

#include <memory>
#include <string>
#include <string_view>

#include "collect/FetchStatus.h"
#include "collect/PageRendering.h"
#include "rendering/RenderHelper.h"

namespace collect {

struct RenderedPage {
    std::string page{};    // program text
    FetchStatus status{};  // 200, the server's error code, or the browser's failure
};

// `headers` are the header lines of a plain fetch (SourceRequests::pageHeaders).
RenderedPage FetchRendered(rendering::RenderHelper& helper, std::string_view address,
                           std::string_view headers, const PageRendering& rendering);

// A helper for the pages of one run or one list, started on its first page; null when `rendering`
// opens none of the pages `lists` asks about.
std::shared_ptr<rendering::RenderHelper> RenderHelperFor(const PageRendering& rendering, bool lists,
                                                         std::string_view proxy);

// The reason of a page the browser opened whose rule still finds nothing: "浏览器打开后仍" and the
// reason a plain page would have.
std::string RenderedRefusal(std::string_view reason);

}  // namespace collect
