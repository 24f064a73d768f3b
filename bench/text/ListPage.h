#pragma once
// A generated list page like the ones the article list reads: cp936, about 200 bytes a link (1 MB for
// 5,000 article links) with Chinese titles, some of them with markup or character references.

#include <string>

namespace text::bench {

inline constexpr int kListArticles = 5000;

std::string ListPage(int articles = kListArticles);

}  // namespace text::bench
