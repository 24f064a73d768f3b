#pragma once
// "用浏览器打开页面": which of a configuration's pages the embedded browser opens instead of a plain
// fetch, for sites that build their list or their article with scripts; what it waits for before it
// takes the page, and how long a page may take.

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace collect {

enum class RenderedPages { None, Lists, Articles, Both };

inline constexpr int kDefaultRenderSeconds = 10;
inline constexpr int kLongestRenderSeconds = 120;

struct PageRendering {
    RenderedPages pages = RenderedPages::None;
    // A CSS selector the page must hold, or a number of milliseconds to wait after it has loaded;
    // empty: the page is taken as soon as it has loaded. UTF-8.
    std::string waitFor{};
    int timeLimitSeconds = kDefaultRenderSeconds;

    bool RendersLists() const { return pages == RenderedPages::Lists || pages == RenderedPages::Both; }
    bool RendersArticles() const { return pages == RenderedPages::Articles || pages == RenderedPages::Both; }
    bool operator==(const PageRendering&) const = default;
};

// The words the configuration file uses (UTF-8).
inline constexpr std::array<std::pair<RenderedPages, std::string_view>, 4> kRenderedPagesWords{{
    {RenderedPages::None, "不用"},
    {RenderedPages::Lists, "列表页"},
    {RenderedPages::Articles, "文章页"},
    {RenderedPages::Both, "都用"},
}};

}  // namespace collect
