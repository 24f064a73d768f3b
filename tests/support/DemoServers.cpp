// Both loopback servers of the test suite in one process, for trying the program by hand: a fake
// emlog to log into and publish to, and a source site with a GBK list page of three articles.
// Prints the addresses and a rule to type, then "serving", then serves for ten minutes (or the
// seconds given), printing a "saved:" line for each article the blog saves.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/FakeEmlog.h"
#include "support/FakeSourceSite.h"
#include "text/Cp936.h"

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
    testsupport::FakeEmlog blog;
    blog.SetAccount("admin", "secret");
    blog.SetVersion(testsupport::FakeEmlog::Version::Emlog6);
    blog.SetCategories({{"1", "技术"}, {"4", "生活"}, {"9", "随笔", true}});

    testsupport::FakeSourceSite site;
    const std::string list =
        "<html><head><meta charset=\"gbk\"><title>列表</title></head><body><ul>\n"
        "<li><a href=\"/a1.html\">第一篇 &amp; 开始</a></li>\n"
        "<li><a href=\"/a2.html\">第二篇：春天</a></li>\n"
        "<li><a href=\"/a3.html\">第三篇：秋天</a></li>\n"
        "</ul></body></html>\n";
    site.SetPage("/list.html", text::Utf8ToCp936(list));
    for (int i = 1; i <= 3; ++i) {
        const std::string page =
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
            "</head><body><h1 class=\"title\">文章 " +
            std::to_string(i) + "</h1><div class=\"body\"><p>正文第 " + std::to_string(i) +
            " 段。</p><img src=\"/img/" + std::to_string(i) + ".png\"></div></body></html>";
        site.SetPage("/a" + std::to_string(i) + ".html", page);
    }

    std::printf("blog (account admin, password secret): %s\n", blog.SiteAddress().c_str());
    std::printf("list page: %s\n", site.Url("/list.html").c_str());
    std::printf("title pattern: <a href=\"[^\"]*\">(.*?)</a>\naddress pattern: <a href=\"(.*?)\"\n");
    std::printf("address prefix: %s\n", site.BaseUrl().c_str());
    std::printf(
        "title markers: <h1 class=\"title\"> ... </h1>; content markers: <div class=\"body\"> ... </div>\n");
    std::printf("serving\n");
    std::fflush(stdout);
    // Each article is reported as the blog saves it, so a script can follow a run as it goes.
    size_t reported = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto saved = blog.SavedArticles();
        for (; reported < saved.size(); ++reported)
            std::printf("saved: title=%s sort=%s\n", saved[reported].Field("title").c_str(),
                        saved[reported].Field("sort").c_str());
        std::fflush(stdout);
    } while (std::chrono::steady_clock::now() < until);
    std::printf("articles saved: %zu\n", reported);
}
