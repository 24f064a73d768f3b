// A source that builds its list and its article bodies with scripts, collected with the browser
// opening its pages into a real emlog (QUILLMERE_PEER_VERSION): by the window's batch and by the
// runner with a saved configuration. Pages whose scripts never end or eat memory fail with their
// reasons while the run goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "OwnPeer.h"
#include "PeerRun.h"
#include "RealEmlog.h"
#include "batchrun/BatchRun.h"
#include "blog/BlogHandlers.h"
#include "blog/BlogNames.h"
#include "blog/BlogSession.h"
#include "collect/BatchPublisher.h"
#include "collect/FetchArticleList.h"
#include "collect/PageRenderingSection.h"
#include "collect/PublishQueue.h"
#include "form/DataDirectory.h"
#include "form/MemoryControlModel.h"
#include "rules/RuleFile.h"
#include "support/FakeSourceSite.h"
#include "support/InProcessRun.h"
#include "support/TemporaryHome.h"
#include "text/Cp936.h"

namespace peertest {
namespace {

RealEmlog* gRenderedPeer = nullptr;

const bool kOwnPeerStarted = OwnPeer(&gRenderedPeer);

constexpr std::string_view kHead = "<html><head><meta charset=\"utf-8\"></head><body>";

std::string Gbk(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

// A list page whose links a script adds 200 ms after loading, built from data: the page as fetched
// holds no link markup at all, not even inside its script.
std::string LateListPage(const std::vector<std::pair<std::string, std::string>>& links) {
    std::string data;
    for (const auto& [address, title] : links) data += "['" + address + "', '" + title + "'],";
    return std::string(kHead) +
           "<ul id=\"list\"></ul><script>setTimeout(function () {"
           "  var list = document.getElementById('list');"
           "  [" +
           data +
           "].forEach(function (link) {"
           "    var item = document.createElement('li'), a = document.createElement('a');"
           "    a.className = 'item'; a.href = link[0]; a.textContent = link[1];"
           "    item.appendChild(a); list.appendChild(item);"
           "  });"
           "}, 200);</script></body></html>";
}

// The list as above; each article with its title in the page and its body written by a script.
class ScriptedSite {
public:
    explicit ScriptedSite(const std::vector<std::pair<std::string, std::string>>& articles) {
        std::vector<std::pair<std::string, std::string>> links;
        for (const auto& [path, title] : articles) {
            links.emplace_back(site_.Url(path), title);
            site_.SetPage(path, std::string(kHead) + "<h1>" + title +
                                    "</h1><div id=\"body\"></div><script>setTimeout(function () {"
                                    "document.getElementById('body').innerHTML = '<p>" +
                                    title + "的正文由脚本写入</p>';}, 50);</script></body></html>");
        }
        site_.SetPage("/list.html", LateListPage(links));
    }
    std::string Url(std::string_view path) const { return site_.Url(path); }
    testsupport::FakeSourceSite& Site() { return site_; }

private:
    testsupport::FakeSourceSite site_;
};

// The list's link pattern and the article's markers, as a user writes them for the rendered pages.
void SetRule(form::ControlModel& model, const std::string& listAddress) {
    model.SetText("编辑框9", listAddress);
    model.SetText("编辑框8", R"re(<a class="item" href="[^"]*">(.*?)</a>)re");
    model.SetText("编辑框12", R"re(<a class="item" href="(.*?)")re");
    model.SetText("编辑框1", "<h1>");
    model.SetText("编辑框2", "</h1>");
    model.SetText("编辑框3", "<div id=\"body\">");
    model.SetText("编辑框4", "</div>");
}

// The list waits for its links, an article for its body.
const collect::PageRendering kBoth{.pages = collect::RenderedPages::Both, .waitFor = "a.item, #body p"};

class RenderedSourcePeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareRunHome(gRenderedPeer, "quillmere-rendered-peer", home_, folders_);
        if (IsSkipped() || HasFatalFailure()) return;
        ::setenv("QUILLMERE_RENDER_HELPER", QUILLMERE_RENDER_PROGRAM, 1);
        before_ = Articles().size();
    }

    form::ProgramFolders folders_;

    // Title and content of every article since the test began, in the order saved.
    static std::vector<std::pair<std::string, std::string>> Articles() {
        std::vector<std::pair<std::string, std::string>> articles;
        for (const auto& row :
             gRenderedPeer->Sql("SELECT title, content FROM emlog_blog WHERE type='blog' ORDER BY gid"))
            if (row.size() == 2) articles.emplace_back(row[0], row[1]);
        return articles;
    }
    std::vector<std::pair<std::string, std::string>> Since() const {
        auto articles = Articles();
        articles.erase(articles.begin(),
                       articles.begin() + static_cast<long>(std::min(before_, articles.size())));
        return articles;
    }

    void LogIn(form::MemoryControlModel& model, blog::BlogSession& session) {
        blog::InstallBlogHandlers(model, session, {});
        LogInAsAdmin(model, *gRenderedPeer);
    }

    test_support::TemporaryHome home_;
    size_t before_ = 0;
};

TEST_F(RenderedSourcePeerTest, TheWindowsBatchCollectsAScriptBuiltSource) {
    ScriptedSite site({{"/a1.html", "脚本甲"}, {"/a2.html", "脚本乙"}});
    form::MemoryControlModel model;
    blog::BlogSession session;
    LogIn(model, session);
    SetRule(model, site.Url("/list.html"));

    // A plain fetch finds no links: what makes a user switch the browser on.
    ASSERT_TRUE(collect::FetchArticleList(model));
    EXPECT_EQ(model.RowCount("超级列表框1"), 0);
    ASSERT_TRUE(collect::FetchArticleList(model, {.rendering = kBoth}));
    ASSERT_EQ(model.RowCount("超级列表框1"), 2);
    EXPECT_EQ(text::Cp936ToUtf8(model.CellText("超级列表框1", 1, 1)), "脚本乙");
    for (int row = 0; row < 2; ++row) model.SetRowChecked("超级列表框1", row, true);
    collect::QueueCheckedArticles(model);
    // Filled field by field: GCC 12 at -O3 takes the nested defaults of a designated initialiser for
    // uninitialised here.
    collect::BatchRunOptions options;
    options.rendering = kBoth;
    collect::BatchPublisher(model, session, options);

    const auto landed = Since();
    ASSERT_EQ(landed.size(), 2u) << text::Cp936ToUtf8(model.Text("编辑框5"));
    // The queue holds the list in reverse, as the window queues ticked rows.
    EXPECT_EQ(landed[0], std::make_pair(std::string("脚本乙"), std::string("<p>脚本乙的正文由脚本写入</p>")));
    EXPECT_EQ(landed[1], std::make_pair(std::string("脚本甲"), std::string("<p>脚本甲的正文由脚本写入</p>")));
}

TEST_F(RenderedSourcePeerTest, TheRunnerCollectsItWithASavedConfigurationAndGoesOnPastBadPages) {
    ScriptedSite site({{"/good1.html", "配置甲"}, {"/good2.html", "配置乙"}});
    // Between them in the list: a page whose script never ends and one that eats memory.
    site.Site().SetPage("/loop.html",
                        std::string(kHead) + "<h1>循环</h1><script>for (;;) {}</script></body></html>");
    site.Site().SetPage("/eat.html",
                        std::string(kHead) +
                            "<h1>吃内存</h1><script>var kept = [];"
                            "for (;;) kept.push(new Array(1e6).fill(Math.random()));</script></body></html>");
    std::vector<std::pair<std::string, std::string>> links;
    for (const auto& [path, title] :
         std::vector<std::pair<std::string, std::string>>{{"/good1.html", "配置甲"},
                                                          {"/loop.html", "循环"},
                                                          {"/eat.html", "吃内存"},
                                                          {"/good2.html", "配置乙"}})
        links.emplace_back(site.Url(path), title);
    site.Site().SetPage("/list.html", LateListPage(links));

    form::MemoryControlModel rule;
    SetRule(rule, site.Url("/list.html"));
    collect::PageRendering rendering = kBoth;
    rendering.timeLimitSeconds = 3;
    collect::PageRenderingSection section(rendering);
    ASSERT_TRUE(rules::SaveRuleFile(rule, Gbk("脚本来源"), {}, rules::kSessionBoxList, {&section}));

    const std::filesystem::path passwordFile = WritePeerPasswordFile(home_.Root());
    batchrun::BatchOptions options;
    options.blogAddress = gRenderedPeer->SiteAddress();
    options.account = "admin";
    options.configurationName = "脚本来源";
    options.passwordFrom = batchrun::PasswordFrom::File;
    options.passwordFile = passwordFile.string();
    options.noHistory = true;
    options.pauseSeconds = 0;

    batchrun::RunInput input;
    input.folders = folders_;
    const auto [status, said, errors] = test_support::RunInProcess(options, input);

    EXPECT_EQ(status, batchrun::kExitSomeFailed) << errors << said;
    EXPECT_NE(said.find("失败：" + site.Url("/eat.html") + "（页面无法获取：渲染进程崩溃）"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("失败：" + site.Url("/loop.html") + "（页面无法获取：页面渲染超时）"),
              std::string::npos)
        << said;
    const auto landed = Since();
    ASSERT_EQ(landed.size(), 2u) << said << errors;
    EXPECT_EQ(landed[0], std::make_pair(std::string("配置乙"), std::string("<p>配置乙的正文由脚本写入</p>")));
    EXPECT_EQ(landed[1], std::make_pair(std::string("配置甲"), std::string("<p>配置甲的正文由脚本写入</p>")));
}

}  // namespace
}  // namespace peertest
