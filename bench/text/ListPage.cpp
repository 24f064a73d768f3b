/*
 * Writes an HTML list page of numbered links, encoded in CP936, whose content depends only on the
 * number of articles, so runs can be compared. ListPage lays out the items and picks the stretch
 * that stands on one long line, while Title varies the markup inside each link.
 */
#include "ListPage.h"

#include <algorithm>

#include "text/Cp936.h"

namespace text::bench {
namespace {

// Links on the one long line: at least 200,000 characters of them, or the whole list when shorter.
constexpr int kLongLineLinks = 1100;

std::string Title(int i, const std::string (&words)[8]) {
    std::string title = Utf8ToCp936("第") + std::to_string(i) + Utf8ToCp936("篇：");
    // Steps of three through eight words give five different ones: article 1 takes words 1, 4, 7,
    // 2 and 5.
    for (int w = 0; w < 5; ++w) title += words[(i + w * 3) % 8];
    // Nine titles in ten carry markup or references, in the mixtures real templates produce.
    switch (i % 10) {
        case 0:
            return title;
        case 1:
        case 4:
            return "<EM>" + title + "</EM> &amp; " + words[i % 8];
        case 2:
        case 7:
            return "<font color=\"red\">" + title + "</font>&nbsp;&#26032;";
        case 3:
        case 8:
            return "<B>" + title + "</B> &quot;" + words[(i + 1) % 8] + "&quot;";
        default:
            return "<span class=\"hl\">" + title + "</span> &lt;" + words[(i + 2) % 8] + "&gt;";
    }
}

}  // namespace

std::string ListPage(int articles) {
    const std::string words[] = {Utf8ToCp936("关于"), Utf8ToCp936("博客"), Utf8ToCp936("文章"),
                                 Utf8ToCp936("发布"), Utf8ToCp936("采集"), Utf8ToCp936("规则"),
                                 Utf8ToCp936("中文"), Utf8ToCp936("标题")};
    std::string page = "<!DOCTYPE html>\r\n<HTML><HEAD><META charset=\"gbk\"><TITLE>" +
                       Utf8ToCp936("文章列表") + "</TITLE></HEAD>\r\n<BODY>\r\n<UL class=\"list\">\r\n";
    page.reserve(static_cast<size_t>(articles) * 215 + 1024);
    // The run sits in the middle: 5,000 articles put links 1950 to 3049 on it. With 1,000 the
    // start is held at 1 and the end, 1100, lies past the list, so all links share one line.
    const int longFirst = std::max(1, articles / 2 - kLongLineLinks / 2);
    const int longLast = longFirst + kLongLineLinks - 1;
    for (int i = 1; i <= articles; ++i) {
        const bool onLongLine = i >= longFirst && i <= longLast;
        // The last link of the run gets the line break back, which ends the long line there.
        const std::string end = onLongLine && i != longLast ? "" : "\r\n";
        const std::string gap = onLongLine ? "" : "\r\n  ";
        const bool upper = i % 2 == 0;
        page += (upper ? "<LI CLASS=\"item\">" : "<li class=\"item\">") + gap +
                "<span class=\"date\">2020-05-" + std::to_string(10 + i % 20) + "</span>" + gap +
                (upper ? "<A HREF=\"" : "<a href=\"") + "/post/" + std::to_string(100000 + i) +
                ".html\" target=\"_blank\">" + Title(i, words) + (upper ? "</A>" : "</a>") + gap +
                "<p class=\"summary\">" + words[i % 8] + words[(i + 1) % 8] +
                " summary text of the article</p>" + gap + (upper ? "</LI>" : "</li>") + end;
    }
    page += "</UL>\r\n<div id=\"footer\">" + Utf8ToCp936("版权所有") + "</div>\r\n</BODY></HTML>\r\n";
    return page;
}

}  // namespace text::bench
