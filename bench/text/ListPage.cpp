/*
 * Generates a cp936 list page whose rows vary with the article number alone, so the same count
 * gives the same bytes. Only the Chinese text passes through the converter, as ASCII is the same
 * in cp936.
 */
#include "ListPage.h"

#include "text/Cp936.h"

namespace text::bench {

std::string ListPage(int articles) {
    const std::string words[] = {Utf8ToCp936("关于"), Utf8ToCp936("博客"), Utf8ToCp936("文章"),
                                 Utf8ToCp936("发布"), Utf8ToCp936("采集"), Utf8ToCp936("规则"),
                                 Utf8ToCp936("中文"), Utf8ToCp936("标题")};
    std::string page = "<!DOCTYPE html>\r\n<html><head><meta charset=\"gbk\"><title>" +
                       Utf8ToCp936("文章列表") + "</title></head>\r\n<body>\r\n<ul class=\"list\">\r\n";
    for (int i = 1; i <= articles; ++i) {
        std::string title = Utf8ToCp936("第") + std::to_string(i) + Utf8ToCp936("篇：");
        // Steps of 3 through 8 words do not repeat within six: article 1 takes words 1, 4, 7, 2, 5
        // and 0.
        for (int w = 0; w < 6; ++w) title += words[(i + w * 3) % 8];
        if (i % 5 == 0) title += " &amp; " + words[i % 8];
        // Wraps after the reference is added, so article 35 has both inside the tag.
        if (i % 7 == 0) title = "<em>" + title + "</em>";
        // The day runs from 10 to 29 and needs no zero padding.
        page += "<li class=\"item\">\r\n  <span class=\"date\">2020-05-" + std::to_string(10 + i % 20) +
                "</span>\r\n  <a href=\"/post/" + std::to_string(100000 + i) + ".html\" target=\"_blank\">" +
                title + "</a>\r\n  <p class=\"summary\">" + words[i % 8] + words[(i + 1) % 8] +
                words[(i + 2) % 8] +
                " summary text of the article, long enough to look real</p>\r\n</li>\r\n";
    }
    page += "</ul>\r\n<div id=\"footer\">" + Utf8ToCp936("版权所有") + "</div>\r\n</body></html>\r\n";
    return page;
}

}  // namespace text::bench
