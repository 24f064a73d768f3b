// Pages that are no article: a check page answered with 403, 429 or 503, a shell its scripts would
// fill, and the well-known texts of both, which count only where little else is to be read.
#include <gtest/gtest.h>

#include "CollectWindowFixture.h"
#include "collect/PageRefusals.h"

namespace collecttest {
namespace {

constexpr std::string_view kVerification = "来源网站要求验证，未发布";
constexpr std::string_view kScripts = "页面需要运行脚本，未发布";

TEST(PageRefusals, ACheckPageIsTakenForOneOnlyWithItsStatus) {
    struct Case {
        collect::FetchStatus status;
        std::string_view page, expected;
    };
    const Case cases[] = {
        {{.code = 503}, "<title>Just a moment...</title><script>solve()</script>", kVerification},
        {{.code = 403}, "<div id=\"challenge-platform\"></div>", kVerification},
        {{.code = 429}, "<p>请完成安全验证后继续访问</p>", kVerification},
        {{.code = 503}, "<p>请开启JavaScript并刷新</p>", kVerification},
        // An overloaded server is not a check: its status is the reason, as before.
        {{.code = 503}, "<p>Service Unavailable</p>", ""},
        {{.code = 404}, "<title>Just a moment...</title>", ""},
        {{.code = 200}, "<title>Just a moment...</title>", ""},
        // A page that broke off is that failure, whatever it shows so far.
        {{.code = 503, .failure = http::FetchFailure::BodyCut}, "<title>Just a moment...</title>", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(collect::ChallengeRefusal(c.status, Cp936(c.page))), c.expected)
            << c.status.code << c.page;
}

TEST(PageRefusals, ShellsAndCheckTextsCountOnlyWithLittleElseToRead) {
    const std::string longText(400, 'x');
    struct Case {
        const char* name;
        std::string html;
        std::string_view expected;
    };
    const Case cases[] = {
        {"ScriptsAndNothingToRead", "<div id=\"app\"></div><script src=\"/app.js\"></script>", kScripts},
        {"NoscriptTextIsNotShown",
         "<div id=app></div><noscript>请开启JavaScript</noscript><script>x()</script>", kScripts},
        {"ScriptTextShown", "<p>请开启JavaScript后查看本文</p>", kScripts},
        {"CheckTextShown", "<h1>Checking your browser before accessing</h1>", kVerification},
        {"SecurityCheckShown", "<p>安全验证</p><p>请拖动滑块</p>", kVerification},
        {"AnArticleMentioningTheTexts", "<p>如何绕过“安全验证”？" + longText + "</p><script>ad()</script>",
         ""},
        {"AnArticleMentioningScripts", "<p>请开启JavaScript的教程：" + longText + "</p>", ""},
        {"ALongTextHiddenIsNotRead",
         "<div style=\"display:none\">" + longText + "</div><div id=app></div><script>x()</script>",
         kScripts},
        {"ImagesAndAScriptAreAGallery", "<img src=\"a.jpg\"><img src=\"b.jpg\"><script>slide()</script>", ""},
        {"AShortArticle", "<p>短讯：今天下雨。</p>", ""},
        {"NothingAtAll", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8(collect::ShellRefusal(Cp936(c.html))), c.expected) << c.name;
}

}  // namespace
}  // namespace collecttest
