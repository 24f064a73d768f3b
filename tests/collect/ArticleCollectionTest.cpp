// One article collected from a loopback site as the batch and the tester collect it: following pages
// joined, check pages and shells refused, the source's cookie, Referer and proxy on every request.
#include <gtest/gtest.h>

#include <algorithm>

#include "CollectWindowFixture.h"
#include "collect/ArticleCollection.h"
#include "support/ContentSourceSite.h"
#include "support/SocksProxy.h"

namespace collecttest {
namespace {

using Site = testsupport::ContentSourceSite;

// The markers are converted to Cp936 because pages are cut in that encoding; the tests turn
// results back with Utf8 before comparing them with the site's text.
rules::Rule SiteRule() {
    rules::Rule rule;
    rule.titleLeft = Cp936(Site::kTitleLeft);
    rule.titleRight = Cp936(Site::kTitleRight);
    rule.contentLeft = Cp936(Site::kContentLeft);
    rule.contentRight = Cp936(Site::kContentRight);
    return rule;
}

// Finds the next page by pattern. The tests that use the marker pair instead fill nextPageLeft and
// nextPageRight themselves.
collect::ContentProcessing Following(int limit = collect::kDefaultPageLimit) {
    return {.nextPagePattern = Cp936(Site::kNextPagePattern), .pageLimit = limit};
}

// Requests default to none, so a test that needs a cookie, Referer or proxy builds them with
// SourceRequestsFor from the same processing and passes both.
collect::CollectedArticle Collect(std::string_view address, const collect::ContentProcessing& processing,
                                  const collect::SourceRequests& requests = {}) {
    const rules::Rule rule = SiteRule();
    return collect::CollectArticle(address, {.rule = rule, .processing = processing, .requests = requests});
}

// Keeps the order in which the server received the requests, so comparing the list also shows that
// no page was fetched twice.
std::vector<std::string> Targets(const std::vector<testsupport::RawRequest>& requests) {
    std::vector<std::string> targets;
    for (const auto& request : requests) targets.push_back(request.target);
    return targets;
}

TEST(ArticleCollection, FollowingPagesAreJoinedUntilOneSeenBefore) {
    Site site;
    const collect::CollectedArticle article = Collect(site.Url("/multi.html"), Following());
    EXPECT_EQ(article.refusal, "");
    EXPECT_EQ(article.pages, 3);
    // The cut holds the first page alone, while joinedContent holds all three in reading order.
    EXPECT_EQ(Utf8(article.cut.content), Site::PageContent(1));
    EXPECT_EQ(Utf8(article.joinedContent),
              Site::PageContent(1) + Site::PageContent(2) + Site::PageContent(3));
    EXPECT_EQ(Utf8(article.ruled.title), Site::kMultiTitle);
    // The third page leads back to the first, which is not fetched again.
    EXPECT_EQ(Targets(site.Requests()),
              (std::vector<std::string>{"/multi.html", "/multi_2.html", "/multi_3.html"}));
}

TEST(ArticleCollection, ThePageLimitAndTheMarkersOfTheNextAddress) {
    Site site;
    EXPECT_EQ(Collect(site.Url("/multi.html"), Following(2)).pages, 2);
    // Counts requests since the site was created, so it has to come before the next Collect. Two
    // requests for two pages show that the third page was not fetched and then thrown away.
    EXPECT_EQ(site.Requests().size(), 2u);

    // The address is the text between the two markers. The left one starts at the end-of-content
    // comment, line break included, so that it matches the link that follows the content and not
    // an earlier one.
    const collect::CollectedArticle byMarkers =
        Collect(site.Url("/multi.html"),
                {.nextPageLeft = "<!--end-->\r\n<a href=\"", .nextPageRight = Cp936("\">下一页")});
    EXPECT_EQ(byMarkers.pages, 3);
    // Without either, one page, as ever.
    EXPECT_EQ(Collect(site.Url("/multi.html"), {}).pages, 1);
}

TEST(ArticleCollection, AFollowingPageThatFailsFailsTheArticle) {
    testsupport::ScriptedServer server;
    server.Handle([](const testsupport::RawRequest& request) -> testsupport::Reply {
        if (request.target == "/a.html")
            return testsupport::Respond(
                "200 OK",
                "<meta charset=\"utf-8\"><h1>T</h1><div class=\"content\">one</div><!--end--><a "
                "href=\"/gone.html\">下一页</a>",
                "Content-Type: text/html; charset=utf-8\r\n");
        return testsupport::Respond("404 Not Found");
    });
    // The first page is complete and could be cut, yet the article is refused: a part of an
    // article must not pass for the whole. The refusal names the page that failed, here 2, and its
    // HTTP status.
    const collect::CollectedArticle article = Collect(server.BaseUrl() + "/a.html", Following());
    EXPECT_EQ(Utf8(article.refusal), "第 2 页：页面无法获取：404");
}

TEST(ArticleCollection, CheckPagesAndShellsAreRefused) {
    Site site;
    EXPECT_EQ(Utf8(Collect(site.Url("/challenge.html"), {}).refusal), "来源网站要求验证，未发布");
    const collect::CollectedArticle shell = Collect(site.Url("/shell.html"), {});
    EXPECT_EQ(Utf8(shell.refusal), "页面需要运行脚本，未发布");
    // The cut itself succeeded, so the refusal comes from recognising the shell and not from
    // missing markers.
    EXPECT_EQ(shell.cutFailure, collect::CutFailure::None);
    // A check page without the article's markers is still told by its own text.
    testsupport::ScriptedServer server;
    server.Answer(
        testsupport::Respond("200 OK", "<html><body><p>Checking your browser...</p></body></html>"));
    // SiteRule's markers do not occur in this page, yet the reason given is the check page and not
    // a failed cut.
    EXPECT_EQ(Utf8(Collect(server.BaseUrl() + "/x", {}).refusal), "来源网站要求验证，未发布");
}

TEST(ArticleCollection, TheCookieAndRefererGoWithEveryPageRequest) {
    Site site;
    // Shows that the page really is closed without the cookie; otherwise the success further down
    // would prove nothing.
    EXPECT_EQ(Utf8(Collect(site.Url("/members.html"), {}).refusal), "页面无法获取：403");

    // Pasted with its name and a stray line break, as copied from a browser's developer tools.
    const collect::ContentProcessing processing{.cookie = "Cookie: " + std::string(Site::kCookie) + "\r\n",
                                                .referer = site.Url("/")};
    // The pasted name and the line break have to go before the header is built: left in, they
    // would give "Cookie: Cookie: ..." and an empty line in the middle of the header block.
    const collect::SourceRequests requests = collect::SourceRequestsFor({.userAgent = "Quill/2"}, processing);
    EXPECT_EQ(requests.pageHeaders, "User-Agent: Quill/2\r\nCookie: " + std::string(Site::kCookie) +
                                        "\r\nReferer: " + site.Url("/"));
    // Image requests get the User-Agent and cookie but not the page Referer.
    EXPECT_EQ(requests.imageHeaders, "User-Agent: Quill/2\r\nCookie: " + std::string(Site::kCookie));
    const collect::CollectedArticle members = Collect(site.Url("/members.html"), processing, requests);
    EXPECT_EQ(members.refusal, "");
    EXPECT_EQ(Utf8(members.ruled.content), Site::MembersContent());
    // The last request is the one with the headers, since the refused attempt above was recorded
    // by the same site. Counting the headers catches one sent twice, which reading its value would
    // not.
    const auto sent = site.Requests().back();
    EXPECT_EQ(sent.HeaderCount("Cookie"), 1);
    EXPECT_EQ(sent.HeaderCount("Referer"), 1);
    EXPECT_EQ(sent.Header("User-Agent"), "Quill/2");
}

TEST(ArticleCollection, AProxyCarriesEveryPageOfTheArticle) {
    // The site's own address leads nowhere: only the proxy knows it.
    Site proxy("http://source.invalid");
    // The site's own server plays the HTTP proxy, so its request log is also the proxy's log.
    const collect::ContentProcessing processing{.nextPagePattern = Cp936(Site::kNextPagePattern),
                                                .proxy = proxy.Server().BaseUrl()};
    const collect::CollectedArticle article =
        Collect(proxy.Url("/multi.html"), processing, collect::SourceRequestsFor({}, processing));
    EXPECT_EQ(article.refusal, "");
    EXPECT_EQ(article.pages, 3);
    // A client sends an HTTP proxy the full address as the request target, which is why these
    // entries carry the host. All three being here shows that following pages use the proxy as
    // well.
    EXPECT_EQ(Targets(proxy.Requests()), (std::vector<std::string>{"http://source.invalid/multi.html",
                                                                   "http://source.invalid/multi_2.html",
                                                                   "http://source.invalid/multi_3.html"}));
}

// socks5h leaves the name to the proxy, which alone knows it; socks5 resolves it here and fails.
TEST(ArticleCollection, ASocksProxyResolvesNamesOnlyWithSocks5h) {
    Site site("http://quillmere-source.invalid");
    // The SOCKS proxy is given the port of the loopback site, which is how a name that resolves
    // nowhere still reaches it.
    testsupport::SocksProxy socks(site.Server().Port());
    ASSERT_TRUE(socks.Started());
    collect::ContentProcessing processing = Following();
    processing.proxy = socks.Url("socks5h");
    const collect::CollectedArticle article =
        Collect(site.Url("/multi.html"), processing, collect::SourceRequestsFor({}, processing));
    EXPECT_EQ(article.refusal, "");
    EXPECT_EQ(article.pages, 3);
    // Without this check the loop below would pass on an empty list. The port asked for is 80
    // because the address names none.
    ASSERT_FALSE(socks.AskedFor().empty());
    for (const std::string& asked : socks.AskedFor()) EXPECT_EQ(asked, "quillmere-source.invalid:80");
    // Through a SOCKS tunnel the site sees plain paths, unlike the full addresses an HTTP proxy
    // receives.
    EXPECT_EQ(Targets(site.Requests()),
              (std::vector<std::string>{"/multi.html", "/multi_2.html", "/multi_3.html"}));

    processing.proxy = socks.Url("socks5");
    // Taken before the second run, so that an unchanged count proves the failure came before the
    // proxy was asked for any host.
    const std::size_t asked = socks.AskedFor().size();
    const collect::CollectedArticle resolvedHere =
        Collect(site.Url("/multi.html"), processing, collect::SourceRequestsFor({}, processing));
    // rfind with position 0 tests for a prefix; the rest of the message is left open.
    EXPECT_EQ(Utf8(resolvedHere.refusal).rfind("页面无法获取：7", 0), 0u) << Utf8(resolvedHere.refusal);
    EXPECT_EQ(socks.AskedFor().size(), asked);
}

TEST(ArticleCollection, NextAddressesAreReadAgainstThePage) {
    const collect::ContentProcessing byPattern = Following();
    struct Case {
        std::string_view page, base, expected;
    };
    // Relative links resolve against the page's address, so "p2.html" on /a/p1.html gives
    // /a/p2.html, while "//cdn.example/p2" borrows just the scheme. &amp; is decoded before the
    // address is used. Links with a javascript or file scheme give an empty string, the same
    // result as a page with no link.
    const Case cases[] = {
        {"<a href=\"p2.html\">下一页</a>", "http://s.example/a/p1.html", "http://s.example/a/p2.html"},
        {"<a href=\"/b/2\">下一页</a>", "http://s.example/a/p1.html", "http://s.example/b/2"},
        {"<a href=\"?page=2&amp;x=1\">下一页</a>", "https://s.example/a?page=1",
         "https://s.example/a?page=2&x=1"},
        {"<a href=\"//cdn.example/p2\">下一页</a>", "https://s.example/a", "https://cdn.example/p2"},
        {"<a href=\"javascript:next()\">下一页</a>", "https://s.example/a", ""},
        {"<a href=\"file:///etc/passwd\">下一页</a>", "https://s.example/a", ""},
        {"<span>没有下一页</span>", "https://s.example/a", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(collect::NextPageAddress(byPattern, Cp936(c.page), c.base), c.expected) << c.page;
}

}  // namespace
}  // namespace collecttest
