#pragma once
// "用浏览器打开页面": which of a configuration's pages the embedded browser opens instead of a plain
// fetch, for sites that build their list or their article with scripts; what it waits for before it
// takes the page, and how long a page may take.

#include <optional>
#include <string>
#include <string_view>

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

// The words the configuration file and the dialog use: "不用" / "列表页" / "文章页" / "都用" (UTF-8).
std::string_view RenderedPagesWord(RenderedPages pages);
std::optional<RenderedPages> ParseRenderedPagesWord(std::string_view word);

}  // namespace collect
