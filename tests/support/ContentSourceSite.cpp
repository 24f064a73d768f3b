/*
 * Builds the pages of a source site and picks one for a request by its path. The constructor
 * settles the base address first and then installs one handler on the member server; the handler
 * reduces the request target to a path, compares it with the known paths in turn and ends in a
 * 404. Pages are put together from the same constants and content functions that tests can read,
 * so what was collected can be compared with what was served.
 */
#include "support/ContentSourceSite.h"

namespace testsupport {
namespace {

// The title and content land between the marker strings that the class publishes for the
// collecting rule. `after` goes behind the end marker, so a next-page link is on the page but not
// in the content.
std::string Page(std::string_view title, std::string_view content, std::string_view after = {}) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + std::string(title) +
           "</title></head><body>\r\n<h1>" + std::string(title) + "</h1>\r\n<div class=\"content\">" +
           std::string(content) + "</div><!--end-->\r\n" + std::string(after) + "</body></html>\r\n";
}

std::string Html(std::string_view body) {
    return "Content-Type: text/html; charset=utf-8\r\n" + std::string(body);
}

// The path of a request to the site or, through a proxy, of the whole address it names.
std::string PathOf(const RawRequest& request) {
    std::string target = request.target;
    if (const std::size_t scheme = target.find("://"); scheme != std::string::npos) {
        const std::size_t path = target.find('/', scheme + 3);
        target = path == std::string::npos ? "/" : target.substr(path);
    }
    return target;
}

}  // namespace

std::string ContentSourceSite::PageContent(int page) {
    return "<p>第" + std::to_string(page) + "页正文，本文来源：别的网站。</p><!--ad--><p>广告" +
           std::to_string(page) + "</p><!--/ad--><script>track(" + std::to_string(page) +
           ")</script><p>见<a href=\"/about.html\">关于</a>。</p>";
}

std::string ContentSourceSite::MembersContent() {
    return "<p>只给会员看的正文。</p>";
}

ContentSourceSite::ContentSourceSite(std::string base) : base_(std::move(base)) {
    if (base_.empty()) base_ = server_.BaseUrl();
    // The handler keeps its own copy of the base, so the empty case has to be replaced by the
    // server's address before this line.
    server_.Handle([base = base_](const RawRequest& request) -> Reply {
        const std::string path = PathOf(request);
        if (path == "/list.html") {
            std::string list = "<html><head><meta charset=\"utf-8\"></head><body><ul>\r\n";
            // Pairs with kPaths by index, and the loop takes its bound from kPaths, so a path
            // added there needs its title here at the same position.
            const std::string_view titles[] = {kMultiTitle, "验证页", "脚本页", kMembersTitle};
            for (std::size_t i = 0; i < std::size(kPaths); ++i)
                list += "<li><a href=\"" + base + std::string(kPaths[i]) + "\">" + std::string(titles[i]) +
                        "</a></li>\r\n";
            return Respond("200 OK", list + "</ul></body></html>", Html(""));
        }
        // Relative links, and a last page that leads back to the first.
        if (path == "/multi.html")
            return Respond("200 OK", Page(kMultiTitle, PageContent(1), "<a href=\"multi_2.html\">下一页</a>"),
                           Html(""));
        if (path == "/multi_2.html")
            return Respond("200 OK",
                           Page(kMultiTitle, PageContent(2), "<a href=\"/multi_3.html\">下一页</a>"),
                           Html(""));
        if (path == "/multi_3.html")
            return Respond("200 OK", Page(kMultiTitle, PageContent(3), "<a href=\"multi.html\">下一页</a>"),
                           Html(""));
        if (path == "/challenge.html")
            return Respond(
                "503 Service Unavailable",
                "<!DOCTYPE html><html><head><title>Just a moment...</title></head><body><h1>Checking "
                "your browser before accessing the site.</h1><script>solve()</script></body></html>",
                Html(""));
        if (path == "/shell.html")
            return Respond("200 OK",
                           Page("脚本页", "<div id=\"app\"></div><script src=\"/app.js\"></script>"),
                           Html(""));
        if (path == "/members.html") {
            // Both headers are compared whole: the same cookies in another order, or a Referer
            // without the final slash, get the 403.
            if (request.Header("Cookie") == kCookie && request.Header("Referer") == base + "/")
                return Respond("200 OK", Page(kMembersTitle, MembersContent()), Html(""));
            return Respond("403 Forbidden", "<html><body>请先登录</body></html>", Html(""));
        }
        return Respond("404 Not Found", "", Html(""));
    });
}

}  // namespace testsupport
