#pragma once
// A source site whose articles need the content processing, on loopback: an article over three
// pages (the last one links back to the first), a check page answered with 503, a shell that only
// its script would fill, and an article behind a cookie (403 without it). Pages are UTF-8 and say so.
// It answers as a site and as an HTTP proxy alike (a request line with the whole address), so a
// proxy test can point the program at an address that only the proxy knows.
//
//   testsupport::ContentSourceSite site;              // serves itself on loopback
//   testsupport::ContentSourceSite proxied("http://source.invalid");  // addresses for a proxy run

#include <string>
#include <string_view>
#include <vector>

#include "support/ScriptedServer.h"

namespace testsupport {

class ContentSourceSite {
public:
    // Addresses on the list start with `base`; empty: the server's own address.
    explicit ContentSourceSite(std::string base = {});

    std::string Base() const { return base_; }
    std::string Url(std::string_view path) const { return base_ + std::string(path); }
    ScriptedServer& Server() { return server_; }
    std::vector<RawRequest> Requests() const { return server_.Requests(); }

    // The rule (UTF-8) that collects from it.
    static constexpr std::string_view kTitlePattern = R"re(<li><a href="[^"]*">([^<]*)</a></li>)re";
    static constexpr std::string_view kAddressPattern = R"re(<li><a href="([^"]*)">)re";
    static constexpr std::string_view kTitleLeft = "<h1>";
    static constexpr std::string_view kTitleRight = "</h1>";
    static constexpr std::string_view kContentLeft = "<div class=\"content\">";
    static constexpr std::string_view kContentRight = "</div><!--end-->";
    static constexpr std::string_view kNextPagePattern = R"re(<a href="([^"]+)">下一页</a>)re";
    // What the members' article needs.
    static constexpr std::string_view kCookie = "member=yes; session=abc123";

    // In list order: the three-page article, the check page, the shell, the members' article.
    static constexpr std::string_view kPaths[] = {"/multi.html", "/challenge.html", "/shell.html",
                                                  "/members.html"};
    static constexpr std::string_view kMultiTitle = "三页的文章";
    static constexpr std::string_view kMembersTitle = "会员文章";
    // Each page's content as served (UTF-8): an ad, a script and a link among the text.
    static std::string PageContent(int page);
    static std::string MembersContent();

    std::string ListPath() const { return "/list.html"; }

private:
    std::string base_;
    ScriptedServer server_;
};

}  // namespace testsupport
