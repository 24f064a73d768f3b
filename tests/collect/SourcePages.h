#pragma once
// The site the tests collect from: a list page in GBK with three articles, and their pages, one in
// UTF-8 with CR LF line ends and one in GBK with bare LF line ends, each naming its charset in a
// meta tag. Texts are written here in UTF-8 and served in the encoding each page names.

#include <string>
#include <string_view>

#include "support/FakeSourceSite.h"

namespace collecttest {

inline constexpr std::string_view kListPath = "/list.html";
inline constexpr std::string_view kArticlePaths[] = {"/a/1.html", "/a/2.html", "/a/3.html"};

// What the list shows: the titles as plain text, the addresses as the links write them.
inline constexpr std::string_view kListTitles[] = {"春天 & 花", "第二篇 文章", "秋天的 <歌>"};

// Written in lower case; the list page writes its tags in capitals.
inline constexpr std::string_view kTitlePattern = R"re(<a href="[^"]*" class="t">([\S\s]*?)</a>)re";
inline constexpr std::string_view kTitlePatternOneLine = R"re(<a href="[^"]*" class="t">(.*?)</a>)re";
inline constexpr std::string_view kAddressPattern = R"re(<a href="([^"]*)" class="t">)re";

// The article markers. The quote marker stands for the double quotes of the class attribute.
inline constexpr std::string_view kTitleLeft = "<h1 class=#引号title#引号>";
inline constexpr std::string_view kTitleRight = "</h1>";
inline constexpr std::string_view kContentLeft = R"re(<div id="content">)re";
inline constexpr std::string_view kContentRight = "</div>";
inline constexpr std::string_view kRelativeImageLeft = R"re(<img src=")re";
inline constexpr std::string_view kRelativeImageRight = R"re(")re";
inline constexpr std::string_view kReplacedImageLeft = R"re(<img src=")re";
inline constexpr std::string_view kReplacedImageRight = R"re(" alt=")re";

// The three pages' bytes as served.
std::string ListPage();
std::string ArticleOne();    // UTF-8, CR LF, an image with alt text
std::string ArticleTwo();    // UTF-8, CR LF, no image
std::string ArticleThree();  // GBK, LF, an image without alt text: the replaced-image markers miss

// The UTF-8 content of each page between the content markers, with `imagePrefix` in front of the
// relative image address where the rewrite applies.
std::string ArticleOneContent(std::string_view imagePrefix = {});
std::string ArticleTwoContent();
std::string ArticleThreeContent();

// Puts the list and the three articles on the site.
void ServeArticles(testsupport::FakeSourceSite& site);

}  // namespace collecttest
