/*
 * Builds the bytes of the test site's pages and registers them under their paths. Each article
 * page wraps the text of its content function in the marker tags, so a test can compare a cut with
 * the same function's result. Pages that name a GBK charset are put together in UTF-8 and
 * converted as a whole; the others go out as written.
 */
#include "SourcePages.h"

#include "text/Cp936.h"

namespace collecttest {
namespace {

// cp936 is the GBK the pages name.
std::string Gbk(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

}  // namespace

// The second title runs over a line break and the third holds a nested tag and entities, so a
// title needs cleaning before it equals the entry in kListTitles.
std::string ListPage() {
    return Gbk(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">\r\n"
        "<title>文章列表</title></head><body>\r\n"
        "<UL class=\"list\">\r\n"
        "<LI><A HREF=\"/a/1.html\" class=\"t\">春天 &amp; 花</A></LI>\r\n"
        "<LI><A HREF=\"/a/2.html\" class=\"t\">第二篇\r\n文章</A></LI>\r\n"
        "<LI><A HREF=\"/a/3.html\" class=\"t\"><b>秋</b>天的 &lt;歌&gt;</A></LI>\r\n"
        "</UL></body></html>\r\n");
}

// The image address stands twice, as the source of the picture and as plain text, and the prefix
// goes before both. The served page uses the empty prefix, which leaves /img/spring.png relative.
std::string ArticleOneContent(std::string_view imagePrefix) {
    const std::string image = std::string(imagePrefix) + "/img/spring.png";
    return "\r\n<p>第一段 &amp; 更多</p>\r\n<p><img src=\"" + image + "\" alt=\"春\"></p>\r\n<p>原图：" +
           image + "</p>\r\n";
}

std::string ArticleOne() {
    return "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>春天</title></head><body>\r\n"
           "<h1 class=\"title\">春天 &amp; 花</h1>\r\n"
           "<div id=\"content\">" +
           ArticleOneContent() + "</div>\r\n</body></html>\r\n";
}

std::string ArticleTwoContent() {
    return "\r\n<p>第二篇的正文</p>\r\n";
}

std::string ArticleTwo() {
    return "<html><head><meta charset=\"utf-8\"></head><body>\r\n"
           "<h1 class=\"title\">第二篇</h1>\r\n"
           "<div id=\"content\">" +
           ArticleTwoContent() + "</div>\r\n</body></html>\r\n";
}

std::string ArticleThreeContent() {
    return "\n<p>秋天来了</p>\n<p><img src=\"/img/autumn.png\"></p>\n";
}

std::string ArticleThree() {
    return Gbk(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
        "</head><body>\n"
        "<h1 class=\"title\"><b>秋</b>天的 &lt;歌&gt;</h1>\n"
        "<div id=\"content\">" +
        ArticleThreeContent() + "</div>\n</body></html>\n");
}

// The order of kArticlePaths has to agree with the links written in ListPage.
void ServeArticles(testsupport::FakeSourceSite& site) {
    site.SetPage(std::string(kListPath), ListPage());
    site.SetPage(std::string(kArticlePaths[0]), ArticleOne());
    site.SetPage(std::string(kArticlePaths[1]), ArticleTwo());
    site.SetPage(std::string(kArticlePaths[2]), ArticleThree());
}

}  // namespace collecttest
