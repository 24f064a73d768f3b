/*
 * Maps RenderedPages values to their configuration words and back through one table, so the two
 * directions agree. A value missing from the table reads as 不用, while an unknown word gives
 * nullopt.
 */
#include "collect/PageRendering.h"

#include <array>
#include <utility>

namespace collect {
namespace {

constexpr std::array<std::pair<RenderedPages, std::string_view>, 4> kWords{{
    {RenderedPages::None, "不用"},
    {RenderedPages::Lists, "列表页"},
    {RenderedPages::Articles, "文章页"},
    {RenderedPages::Both, "都用"},
}};

}  // namespace

std::string_view RenderedPagesWord(RenderedPages pages) {
    for (const auto& [value, word] : kWords)
        if (value == pages) return word;
    return kWords[0].second;
}

std::optional<RenderedPages> ParseRenderedPagesWord(std::string_view word) {
    for (const auto& [value, known] : kWords)
        if (known == word) return value;
    return std::nullopt;
}

}  // namespace collect
