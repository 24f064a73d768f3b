/*
 * Finds the image addresses in an article's HTML and puts new addresses in their place. The finder
 * takes cp936 text and the article's own address and lists the images in document order, with each
 * address decoded and made absolute. The replacer takes the same text, that list and pairs of old
 * and new address, and rewrites the images whose address has a pair. The list belongs to the text
 * it was found in, so the tests pass both on together.
 */
#include <gtest/gtest.h>

#include "images/ArticleImages.h"
#include "text/Cp936.h"

namespace {

// The base for relative addresses: it supplies the https scheme, the host and the directory
// /2026/1224/.
constexpr std::string_view kArticle = "https://news.example.cn/2026/1224/a.html";

// Lets the cases be written in UTF-8: the content is converted to cp936 before the search and the
// addresses are converted back for the comparison.
std::vector<std::string> AddressesOf(std::string_view utf8Content) {
    std::vector<std::string> addresses;
    for (const images::ArticleImage& image :
         images::FindArticleImages(text::Utf8ToCp936(utf8Content), kArticle))
        addresses.push_back(text::Cp936ToUtf8(image.address));
    return addresses;
}

// One piece of HTML and the full list expected from it; the name is printed when the case fails.
struct FindCase {
    std::string_view name;
    std::string_view content;  // UTF-8, converted to program text
    std::vector<std::string> addresses;
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

// Whole lists are compared, so a wrong order, a missing repeat or an extra address fails as well.
TEST_P(FindTest, TakesTheAddressesABrowserWouldLoad) {
    EXPECT_EQ(AddressesOf(GetParam().content), GetParam().addresses) << GetParam().name;
}

// A lazy attribute is used when src is missing, is a data: address or is the placeholder
// /static/grey.gif; the ordinary src of 11.jpg wins over its data-src. For a relative address,
// "../0101/b.gif?x=1" leaves 1224 for /2026/ and becomes /2026/0101/b.gif?x=1 on the article's
// host, query kept. An address in another scheme gives no entry at all, not an empty one.
INSTANTIATE_TEST_SUITE_P(
    Images, FindTest,
    ::testing::Values(
        FindCase{"plain src among Chinese text",
                 "<p>图片：<img src=\"http://a.cn/1.png\" alt=\"说明\">完</p>",
                 {"http://a.cn/1.png"}},
        FindCase{"https, upper-case tag, single quotes, unquoted",
                 "<IMG SRC='https://a.cn/2.jpg'><img src=http://a.cn/3.gif>",
                 {"https://a.cn/2.jpg", "http://a.cn/3.gif"}},
        FindCase{
            "a Chinese file name", "<img src=\"http://a.cn/图片&#x4E00;.png\">", {"http://a.cn/图片一.png"}},
        FindCase{"character references decoded",
                 "<img src=\"http://a.cn/i?a=1&amp;b=2\">",
                 {"http://a.cn/i?a=1&b=2"}},
        FindCase{"blanks around and line breaks inside dropped",
                 "<img src=\"  http://a.cn/4\n.png \">",
                 {"http://a.cn/4.png"}},
        FindCase{"protocol-relative takes the article's scheme",
                 "<img src=\"//cdn.a.cn/5.png\">",
                 {"https://cdn.a.cn/5.png"}},
        FindCase{"relative addresses resolve against the article's",
                 "<img src=\"pic.png\"><img src=\"/up/6.png\"><img src=\"../0101/b.gif?x=1\">",
                 {"https://news.example.cn/2026/1224/pic.png", "https://news.example.cn/up/6.png",
                  "https://news.example.cn/2026/0101/b.gif?x=1"}},
        FindCase{"data: and other schemes are not taken",
                 "<img src=\"data:image/gif;base64,R0lGOD\"><img src=\"ftp://a.cn/7.png\">"
                 "<img src=\"file:///etc/passwd\"><img src=\"javascript:x()\">",
                 {}},
        FindCase{"lazy data-src behind a data: placeholder",
                 "<img src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\" data-src=\"http://a.cn/8.jpg\">",
                 {"http://a.cn/8.jpg"}},
        FindCase{"lazy data-original behind a placeholder file",
                 "<img src=\"/static/grey.gif\" data-original=\"http://a.cn/9.jpg\">",
                 {"http://a.cn/9.jpg"}},
        FindCase{"a relative lazy address",
                 "<img data-src=\"/lazy/9.jpg\">",
                 {"https://news.example.cn/lazy/9.jpg"}},
        FindCase{"lazy without src", "<img data-src=\"http://a.cn/10.jpg\">", {"http://a.cn/10.jpg"}},
        FindCase{"a real src wins over data-src",
                 "<img src=\"http://a.cn/11.jpg\" data-src=\"http://a.cn/other.jpg\">",
                 {"http://a.cn/11.jpg"}},
        FindCase{"not images: comments, scripts, text, attributes",
                 "<!-- <img src=\"http://a.cn/c.png\"> --><script>var s='<img "
                 "src=\"http://a.cn/s.png\">';</script>"
                 "<p title='<img src=\"http://a.cn/t.png\">'>&lt;img src=\"http://a.cn/x.png\"&gt;</p>",
                 {}},
        FindCase{"the same image twice is listed twice",
                 "<img src=\"http://a.cn/1.png\"><br><img src=\"http://a.cn/1.png\">",
                 {"http://a.cn/1.png", "http://a.cn/1.png"}}));

TEST(ReplaceImageAddresses, ChangesOnlyTheAddressBytes) {
    // cp936 text whose second bytes are "\", "s", "r" and "c", around images written every way.
    const std::string odd = "\x81\x5C\x81\x73\x81\x72\x81\x63";
    // Two images share one address, once in single quotes and once unquoted, and the third has
    // another. The odd bytes stand before, inside and after the tags, so a search that loses its
    // place in a two-byte character would damage the text or miss an image.
    const std::string content =
        text::Utf8ToCp936("<p>表格外面</p>") + odd +
        "<IMG class=x SRC='http://a.cn/1.png?x=1&amp;y=2' alt=\"" + odd + "\">" +
        "<img src=http://a.cn/1.png?x=1&amp;y=2 width=3><img src=\"http://a.cn/2.png\">" + odd;
    const auto found = images::FindArticleImages(content, kArticle);
    ASSERT_EQ(found.size(), 3u);
    // The pair names the decoded address, with "&" where the HTML has "&amp;": matching is done on
    // what the finder returned, not on the raw bytes. 2.png has no pair and stays as it is.
    const std::string replaced = images::ReplaceImageAddresses(
        content, found, {{"http://a.cn/1.png?x=1&y=2", "http://blog.cn/u/ab.png"}});
    // The single quotes and the upper-case SRC survive, and the unquoted value gains double
    // quotes. Everything outside the two values must be the same bytes as before.
    EXPECT_EQ(replaced,
              text::Utf8ToCp936("<p>表格外面</p>") + odd +
                  "<IMG class=x SRC='http://blog.cn/u/ab.png' alt=\"" + odd +
                  "\"><img src=\"http://blog.cn/u/ab.png\" width=3><img src=\"http://a.cn/2.png\">" + odd);
}

// Both the src and the lazy attribute get the new address, so the image is right whether or not
// the page's script runs.
TEST(ReplaceImageAddresses, LazyImagesGetTheirSrcAndTheirLazyAttribute) {
    const std::string content =
        "<img src=\"data:image/gif;base64,R0lGOD\" data-src=\"http://a.cn/8.jpg\"><img "
        "data-original='http://a.cn/8.jpg'>"
        "<img src data-src=\"http://a.cn/8.jpg\">";
    const auto found = images::FindArticleImages(content, kArticle);
    ASSERT_EQ(found.size(), 3u);
    // The "&" of the new address is written as "&amp;" because it goes into an attribute. An image
    // without a src gets one straight after the tag name. In the third image the new src stands
    // before the empty one, and it counts because HTML keeps the first of two attributes with the
    // same name.
    EXPECT_EQ(images::ReplaceImageAddresses(content, found, {{"http://a.cn/8.jpg", "http://b/u/1.jpg?a&b"}}),
              "<img src=\"http://b/u/1.jpg?a&amp;b\" data-src=\"http://b/u/1.jpg?a&amp;b\">"
              "<img src=\"http://b/u/1.jpg?a&amp;b\" data-original='http://b/u/1.jpg?a&amp;b'>"
              "<img src=\"http://b/u/1.jpg?a&amp;b\" src data-src=\"http://b/u/1.jpg?a&amp;b\">");
}

TEST(ReplaceImageAddresses, ALocalisedImageLosesItsSrcsetWhichBrowsersPrefer) {
    // The first srcset stands after a line break and blanks, which go with it: "class=a", the
    // break and the srcset become "class=a" and one blank before src. The second image has no
    // pair, so it keeps its srcset.
    const std::string content =
        "<img class=a\n  srcset=\"http://a.cn/1-2x.png 2x, http://a.cn/1-3x.png 3x\" "
        "src=\"http://a.cn/1.png\" "
        "alt=x><img srcset='http://a.cn/2-2x.png 2x' src='http://a.cn/2.png'>";
    const auto found = images::FindArticleImages(content, kArticle);
    EXPECT_EQ(images::ReplaceImageAddresses(content, found, {{"http://a.cn/1.png", "http://b/1.png"}}),
              "<img class=a src=\"http://b/1.png\" alt=x><img srcset='http://a.cn/2-2x.png 2x' "
              "src='http://a.cn/2.png'>");
}

TEST(ReplaceImageAddresses, WithoutNewAddressesTheContentStaysByteForByte) {
    // The text ends inside a tag that is never closed; that tail must come through uncut.
    const std::string content = "<p><img src=\"http://a.cn/1.png\"></p><img src='broken";
    EXPECT_EQ(images::ReplaceImageAddresses(content, images::FindArticleImages(content, kArticle), {}),
              content);
    // A list that is not empty but names no address of this text must change nothing either.
    EXPECT_EQ(images::ReplaceImageAddresses(content, images::FindArticleImages(content, kArticle),
                                            {{"http://other/", "x"}}),
              content);
}

}  // namespace
