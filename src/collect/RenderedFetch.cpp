#include "collect/RenderedFetch.h"

#include "collect/RenderMessages.h"
#include "http/TextPieces.h"
#include "text/Cp936.h"

namespace collect {
namespace {

// The value of the header line `name` in a block of lines joined by CR LF; empty when none.
std::string HeaderValue(std::string_view headers, std::string_view name) {
    while (!headers.empty()) {
        const std::size_t end = headers.find("\r\n");
        const std::string_view line = headers.substr(0, end);
        if (line.size() > name.size() && line[name.size()] == ':' && http::StartsWithNoCase(line, name)) {
            std::string_view value = line.substr(name.size() + 1);
            while (value.starts_with(' ')) value.remove_prefix(1);
            return std::string(value);
        }
        if (end == std::string_view::npos) break;
        headers.remove_prefix(end + 2);
    }
    return {};
}

FetchStatus StatusOf(const rendering::RenderResult& result) {
    // The browser opens what it was given; a server's error code is the reason it failed, as it is
    // for a plain fetch.
    if (result.failure == rendering::RenderFailure::None) return {.code = 200};
    if (result.failure == rendering::RenderFailure::LoadFailed && result.httpStatus >= 100 &&
        result.httpStatus <= 999)
        return {.code = result.httpStatus};
    return {.renderFailure = result.failure};
}

}  // namespace

RenderedPage FetchRendered(rendering::RenderHelper& helper, std::string_view address,
                           std::string_view headers, const PageRendering& rendering) {
    // Header values are program text; the helper speaks UTF-8.
    const rendering::RenderResult result =
        helper.Render({.address = text::Cp936ToUtf8(address),
                       .waitFor = rendering.waitFor,
                       .timeLimitMs = rendering.timeLimitSeconds * 1000,
                       .userAgent = text::Cp936ToUtf8(HeaderValue(headers, "User-Agent")),
                       .cookie = text::Cp936ToUtf8(HeaderValue(headers, "Cookie")),
                       .referer = text::Cp936ToUtf8(HeaderValue(headers, "Referer"))});
    RenderedPage rendered;
    rendered.status = StatusOf(result);
    if (result.failure == rendering::RenderFailure::None) rendered.page = text::Utf8ToCp936(result.page);
    return rendered;
}

std::shared_ptr<rendering::RenderHelper> RenderHelperFor(const PageRendering& rendering, bool lists,
                                                         std::string_view proxy) {
    if (lists ? !rendering.RendersLists() : !rendering.RendersArticles()) return nullptr;
    return std::make_shared<rendering::RenderHelper>(rendering::HelperOptions{.proxy = std::string(proxy)});
}

std::string RenderedRefusal(std::string_view reason) {
    return text::Utf8ToCp936(kReasonStillAfterRendering) + std::string(reason);
}

}  // namespace collect
