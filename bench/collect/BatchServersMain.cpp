// bench_collect_servers <articles> <bytes>: the batch benchmark's servers in their own process (see
// BatchServers.h).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "BenchPages.h"
#include "support/FakeEmlog.h"
#include "support/FakeSourceSite.h"

namespace {

// The value is cut out between the label and "kB" with its blanks left in, and is "0" when no such
// line is found.
std::string ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:")) return line.substr(6, line.find("kB") - 6);
    return "0";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int articles = std::stoi(argv[1]);
    const auto bytes = static_cast<std::size_t>(std::stoull(argv[2]));
    testsupport::FakeSourceSite site;
    testsupport::FakeEmlog blog;
    std::string list = "<html><head><meta charset=\"gbk\"></head><body><ul>\r\n";
    for (int i = 0; i < articles; ++i) {
        const std::string path = "/a/" + std::to_string(i) + ".html";
        site.SetPage(path, collectbench::ArticlePage(i, bytes));
        list += "<li><a href=\"" + path + "\" class=\"t\">" + std::to_string(i) + "</a></li>\r\n";
    }
    site.SetPage("/list.html", list + "</ul></body></html>\r\n");
    // All pages are set before this line goes out, so a reader who has the addresses finds each
    // page ready. The flush matters: on a pipe the line would otherwise stay in the buffer while
    // the reader waits for it.
    std::cout << blog.SiteAddress() << ' ' << site.BaseUrl() << std::endl;
    std::string command;
    // Lines other than "status" get no answer. The loop ends when the input closes, and leaving
    // main then destroys both servers.
    while (std::getline(std::cin, command)) {
        if (command == "status")
            std::cout << blog.SavedArticles().size() << ' ' << ResidentKiB() << std::endl;
    }
    return 0;
}
