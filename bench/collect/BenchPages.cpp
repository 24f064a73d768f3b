/*
 * Builds article and list pages in cp936 from UTF-8 literals and pads them towards a requested
 * size. The headings, content block, image tags and links must keep matching the marker and
 * pattern constants in the header, which the benchmarks type in as rules.
 */
#include "BenchPages.h"

#include "text/Cp936.h"

namespace collectbench {

std::string ArticlePage(int number, std::size_t size) {
    const std::string n = std::to_string(number);
    std::string page = text::Utf8ToCp936(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">\r\n"
        "<title>文章</title></head><body>\r\n<h1 class=\"title\">第" +
        n + "篇 &amp; 采集</h1>\r\n<div id=\"content\">\r\n<p><img src=\"/img/" + n +
        ".png\" alt=\"图\"></p>\r\n");
    const std::string paragraph =
        text::Utf8ToCp936("<p>这是一段用来测试批量发布速度的正文，含有中文与 ASCII text。</p>\r\n");
    // Built before the padding so that its length counts: the page stays within `size` unless head
    // and tail alone exceed it.
    const std::string tail =
        text::Utf8ToCp936("<p>原图 /img/" + n + ".png</p>\r\n</div><!-- content -->\r\n</body></html>\r\n");
    while (page.size() + paragraph.size() + tail.size() <= size) page += paragraph;
    return page + tail;
}

std::string ListPage(int rows, std::size_t size) {
    std::string page = text::Utf8ToCp936(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">\r\n"
        "</head><body><ul>\r\n");
    // `rows` must not be 0. With 5000 rows in 1048576 bytes each row gets 209.
    const std::size_t perRow = size / static_cast<std::size_t>(rows);
    for (int row = 0; row < rows; ++row) {
        const std::string n = std::to_string(row);
        std::string line =
            text::Utf8ToCp936("<li class=\"item\"><a href=\"/article/" + n + ".html\" class=\"t\">第" + n +
                              "篇 标题 &amp; 文字</a><span class=\"meta\">");
        const std::string end = "</span></li>\r\n";
        // The comparison comes first because the subtraction is unsigned and would wrap for a row
        // already longer than its share.
        if (line.size() + end.size() < perRow) line.append(perRow - line.size() - end.size(), 'x');
        page += line + end;
    }
    return page + "</ul></body></html>\r\n";
}

}  // namespace collectbench
