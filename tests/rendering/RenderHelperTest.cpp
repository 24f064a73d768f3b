// quillmere-render through its client, on loopback pages. One helper serves the cases of a test: a
// browser start costs half a second.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <fstream>

#include "rendering/RenderHelper.h"
#include "support/FakeSourceSite.h"
#include "support/TemporaryHome.h"

namespace {

using rendering::RenderFailure;
using rendering::RenderHelper;
using rendering::RenderRequest;
using rendering::RenderResult;

// The charset makes the browser read the pages' Chinese text as UTF-8, the encoding the tests
// search for in the result.
constexpr std::string_view kHead = "<html><head><meta charset=\"utf-8\"></head><body>";

// Three links added by a script 200 ms after the page has loaded.
std::string LateListPage() {
    // The list is empty in the markup, so a page taken before the timer fires holds none of the
    // links.
    return std::string(kHead) +
           "<ul id=\"list\"></ul><script>setTimeout(function () {"
           "  var list = document.getElementById('list');"
           "  for (var i = 1; i <= 3; ++i) {"
           "    var item = document.createElement('li');"
           "    item.innerHTML = '<a class=\"item\" href=\"/a' + i + '.html\">文章' + i + '</a>';"
           "    list.appendChild(item);"
           "  }"
           "}, 200);</script></body></html>";
}

// The script's own text names no numbered title: only the links it added do.
int LinksIn(const std::string& page) {
    int links = 0;
    // Each title counts once at most, so the result runs from 0 to 3 even if a link were repeated.
    for (const char* title : {">文章1</a>", ">文章2</a>", ">文章3</a>"})
        if (page.find(title) != std::string::npos) ++links;
    return links;
}

// Pages that succeed and pages that time out, crash or fail to load go through one helper in turn.
// The process number taken after the first page is compared at the end, which shows that no
// failure cost a restart.
TEST(RenderHelperTest, OneHelperRendersScriptBuiltPagesAndOutlivesPagesThatFail) {
    testsupport::FakeSourceSite site;
    site.SetPage("/list.html", LateListPage());
    site.SetPage("/body.html", std::string(kHead) +
                                   "<div id=\"body\"></div><script>setTimeout(function () {"
                                   "document.getElementById('body').innerHTML = '<p>脚本写的正文</p>';"
                                   "}, 100);</script></body></html>");
    // The page writes down what its own script sees, so user agent, cookie and window size are
    // checked from inside the browser.
    site.SetPage("/visitor.html",
                 std::string(kHead) +
                     "<pre id=\"seen\"></pre><script>document.getElementById('seen').textContent ="
                     " navigator.userAgent + '|' + document.cookie + '|' + innerWidth + 'x' + innerHeight;"
                     "</script></body></html>");
    // The script never gives control back, so only the time limit can end this page.
    site.SetPage("/loop.html", std::string(kHead) + "<script>for (;;) {}</script></body></html>");
    // Keeping every array in "kept" stops the garbage collector from freeing them, so memory grows
    // until the page's process fails.
    site.SetPage("/eat.html",
                 std::string(kHead) +
                     "<script>var kept = []; for (;;) kept.push(new Array(1e6).fill(Math.random()));"
                     "</script></body></html>");

    RenderHelper helper({.program = QUILLMERE_RENDER_PROGRAM});
    const auto render = [&](std::string_view path, std::string waitFor, int limitMs = 5000) {
        return helper.Render(
            {.address = site.Url(path), .waitFor = std::move(waitFor), .timeLimitMs = limitMs});
    };

    // The links appear 200 ms after loading, so finding all three shows that the helper waited for
    // the selector to match.
    RenderResult list = render("/list.html", "a.item");
    ASSERT_EQ(list.failure, RenderFailure::None) << list.detail;
    EXPECT_EQ(LinksIn(list.page), 3) << list.page;
    const pid_t first = helper.ProcessId();
    EXPECT_GT(first, 0);

    // Without a wait the page is taken as it loaded; a wait in milliseconds lets the script finish.
    EXPECT_EQ(LinksIn(render("/list.html", "").page), 0);
    // 400 ms outlasts the script's 100 ms timer. The source has the empty div and the paragraph in
    // separate places, so the joined text can only come from the page as the script left it.
    EXPECT_NE(render("/body.html", "400").page.find("<div id=\"body\"><p>脚本写的正文</p></div>"),
              std::string::npos);

    // The request names no window size, so 1280x900 is what the helper gives by itself. The cookie
    // carries a non-ASCII name to show that it arrives unchanged.
    const RenderResult visitor = helper.Render({.address = site.Url("/visitor.html"),
                                                .userAgent = "QuillmereTest/1.0",
                                                .cookie = "session=abc; 名=x"});
    EXPECT_NE(visitor.page.find("QuillmereTest/1.0|session=abc; 名=x|1280x900"), std::string::npos)
        << visitor.page;

    const RenderResult loop = render("/loop.html", "", 1500);
    EXPECT_EQ(loop.failure, RenderFailure::TimedOut) << loop.detail;
    // The limit is long so that memory runs out first; a short one would end the page as TimedOut
    // and never reach the crash.
    const RenderResult eat = render("/eat.html", "", 30000);
    EXPECT_EQ(eat.failure, RenderFailure::Crashed) << eat.detail;
    const RenderResult missing = render("/missing.html", "");
    EXPECT_EQ(missing.failure, RenderFailure::LoadFailed);
    EXPECT_EQ(missing.httpStatus, 404);
    // "a[" is an unclosed CSS selector. The page itself exists, yet the answer is LoadFailed, the
    // same failure as for a missing page but here without a bad address.
    const RenderResult badSelector = render("/list.html", "a[");
    EXPECT_EQ(badSelector.failure, RenderFailure::LoadFailed) << badSelector.detail;

    // The failures were the pages' own: the same helper goes on with the next page.
    list = render("/list.html", "#list a");
    EXPECT_EQ(LinksIn(list.page), 3);
    EXPECT_EQ(helper.ProcessId(), first);
    EXPECT_EQ(helper.Starts(), 1);
    EXPECT_GT(helper.PeakMemoryBytes(), 0u);

    helper.Stop();
    // ProcessId() is 0 from here on, so the group is looked up by the number saved in "first".
    EXPECT_EQ(helper.ProcessId(), 0);
    // Ended processes may wait a moment to be reaped; none holds memory any more.
    EXPECT_EQ(rendering::GroupMemoryBytes(first), 0u) << "the helper's group outlived it";
}

TEST(RenderHelperTest, AHelperIsStartedAgainAfterItsNumberOfPages) {
    testsupport::FakeSourceSite site;
    site.SetPage("/list.html", LateListPage());
    // With two pages to a process, pages 0 and 1 share the first helper and page 2 needs a second,
    // hence two starts for three pages.
    RenderHelper helper({.program = QUILLMERE_RENDER_PROGRAM, .pagesPerProcess = 2});
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(LinksIn(helper.Render({.address = site.Url("/list.html"), .waitFor = "a.item"}).page), 3);
    EXPECT_EQ(helper.Starts(), 2);
}

// A helper that takes requests and never answers, or is not there at all.
TEST(RenderHelperTest, AHelperThatDoesNotAnswerIsKilledWithItsGroup) {
    test_support::TemporaryHome home;
    ASSERT_TRUE(home.Create("quillmere-render-mute"));
    const std::filesystem::path mute = home.Root() / "mute-helper";
    const std::filesystem::path pidFile = home.Root() / "pid";
    // The shell notes its own number, leaves one sleep in the background and becomes another
    // through exec, keeping that number. Two processes are then in the group, so killing just the
    // noted one would leave the other. The temporary stream closes with this statement; Linux
    // refuses to run a file still open for writing.
    std::ofstream(mute) << "#!/bin/sh\necho $$ > '" << pidFile.string() << "'\nsleep 600 &\nexec sleep 600\n";
    ::chmod(mute.c_str(), 0700);

    // Both limits are short, so the test ends long before the 600-second sleeps would. The address
    // is never fetched, as this helper reads no request.
    RenderHelper helper({.program = mute, .graceMs = 300});
    const RenderResult result = helper.Render({.address = "http://127.0.0.1:9/", .timeLimitMs = 200});
    EXPECT_EQ(result.failure, RenderFailure::TimedOut) << result.detail;
    EXPECT_EQ(helper.ProcessId(), 0);
    // One start means that the unanswered request was not tried again with a new helper.
    EXPECT_EQ(helper.Starts(), 1);
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    // The number stays 0 if the script never wrote its file, and the group check below would then
    // say nothing about the helper.
    ASSERT_GT(pid, 0);
    EXPECT_EQ(rendering::GroupMemoryBytes(pid), 0u) << "a sleep of its group was left";

    // A program that does not exist is told apart from one that stays silent: NoHelper, not
    // TimedOut.
    RenderHelper absent({.program = home.Root() / "no-such-helper"});
    EXPECT_EQ(absent.Render({.address = "http://127.0.0.1:9/"}).failure, RenderFailure::NoHelper);
}

}  // namespace
