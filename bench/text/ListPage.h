#pragma once
// A generated list page like the real ones the article list reads: GBK, about 210 bytes a link (1 MiB
// for 5,000 links), most titles carrying inline tags or character references, tag names in both
// cases, CR LF line ends, and one line of more than 200,000 characters where a run of links stands
// without line breaks (as minified templates write them).

#include <string>

namespace text::bench {

inline constexpr int kListArticles = 5000;

std::string ListPage(int articles = kListArticles);

}  // namespace text::bench
