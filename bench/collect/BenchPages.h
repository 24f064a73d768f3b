#pragma once
// Pages of the size real source sites serve, in GBK as many of them do.

#include <cstddef>
#include <string>

namespace collectbench {

// An article page of about `size` bytes: a title, a content block with paragraphs of Chinese text
// and one relative image address that occurs twice.
std::string ArticlePage(int number, std::size_t size);

// A list page with `rows` article links, padded with markup to about `size` bytes.
std::string ListPage(int rows, std::size_t size);

inline constexpr const char* kTitleLeft = "<h1 class=#引号title#引号>";
inline constexpr const char* kTitleRight = "</h1>";
inline constexpr const char* kContentLeft = "<div id=\"content\">";
inline constexpr const char* kContentRight = "</div><!-- content -->";
inline constexpr const char* kImageLeft = "<img src=\"";
inline constexpr const char* kImageRight = "\"";
inline constexpr const char* kListTitlePattern = "<a href=\"[^\"]*\" class=\"t\">([\\S\\s]*?)</a>";
inline constexpr const char* kListAddressPattern = "<a href=\"([^\"]*)\" class=\"t\">";

}  // namespace collectbench
