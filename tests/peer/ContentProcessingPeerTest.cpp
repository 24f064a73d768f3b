// Against a real emlog (6.0.0 or pro 2.6.27, QUILLMERE_PEER_VERSION): a source whose articles need the
// content processing (three pages, a check page, a shell, an article behind a cookie) collected by
// the window's batch and by quillmere-batch --config, each checked in the blog's own database. The
// group starts a blog of its own.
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
#include "collect/ContentProcessingSection.h"
#include "form/DataDirectory.h"
#include "form/MemoryControlModel.h"
#include "rules/RuleFile.h"
#include "support/ContentSourceSite.h"
#include "support/InProcessRun.h"
#include "support/TemporaryHome.h"
#include "text/Cp936.h"

namespace peertest {
namespace {

using Site = testsupport::ContentSourceSite;
using collect::ContentRuleKind;
using collect::RuleTarget;

RealEmlog* gContentPeer = nullptr;

const bool kOwnPeerStarted = OwnPeer(&gContentPeer);

std::string Gbk(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

struct Stored {
    std::string title, content;
    bool operator==(const Stored&) const = default;
};
void PrintTo(const Stored& stored, std::ostream* out) {
    *out << stored.title << " | " << stored.content;
}

std::vector<Stored> Articles() {
    std::vector<Stored> articles;
    for (const auto& row : gContentPeer->Sql("SELECT title, content FROM emlog_blog ORDER BY gid"))
        if (row.size() == 2) articles.push_back({row[0], row[1]});
    return articles;
}

std::vector<Stored> Since(size_t before) {
    std::vector<Stored> after = Articles();
    after.erase(after.begin(), after.begin() + static_cast<long>(std::min(before, after.size())));
    return after;
}

collect::ContentProcessing Processing(const Site& site) {
    return {
        .rules = {{.kind = ContentRuleKind::RemoveBetween, .find = "<!--ad-->", .replacement = "<!--/ad-->"},
                  {.kind = ContentRuleKind::RemoveElements,
                   .elements = collect::kScriptsAndStyles | collect::kLinksKeepingText},
                  {.kind = ContentRuleKind::ReplaceText,
                   .target = RuleTarget::Both,
                   .find = Gbk("本文来源"),
                   .replacement = Gbk("来源")},
                  {.kind = ContentRuleKind::ReplacePattern,
                   .target = RuleTarget::Title,
                   .find = Gbk("^(三页)的"),
                   .replacement = Gbk("$1之")},
                  {.kind = ContentRuleKind::AddLine, .replacement = Gbk("本文转载自：【网址】")}},
        .nextPagePattern = Gbk(Site::kNextPagePattern),
        .cookie = std::string(Site::kCookie),
        .referer = site.Url("/")};
}

// What the two good articles of the site become on the blog.
std::vector<Stored> Expected(const Site& site) {
    std::string joined;
    for (int page = 1; page <= 3; ++page)
        joined += "<p>第" + std::to_string(page) + "页正文，来源：别的网站。</p><p>见关于。</p>";
    return {{std::string(Site::kMembersTitle),
             Site::MembersContent() + "<p>本文转载自：" + site.Url(Site::kPaths[3]) + "</p>"},
            {"三页之文章", joined + "<p>本文转载自：" + site.Url(Site::kPaths[0]) + "</p>"}};
}

// The site's articles newest first, as the log shows them after a run of the whole list.
std::vector<std::string> ExpectedLines(const Site& site) {
    return {"成功：" + site.Url(Site::kPaths[0]) + "（3 页）",
            "失败：" + site.Url(Site::kPaths[1]) + "（来源网站要求验证，未发布）",
            "失败：" + site.Url(Site::kPaths[2]) + "（页面需要运行脚本，未发布）",
            "成功：" + site.Url(Site::kPaths[3])};
}

void SetRuleBoxes(form::ControlModel& model, const Site& site) {
    model.SetText("编辑框9", Gbk(site.Url(site.ListPath())));
    model.SetText("编辑框8", Gbk(Site::kTitlePattern));
    model.SetText("编辑框12", Gbk(Site::kAddressPattern));
    model.SetText("编辑框1", Gbk(Site::kTitleLeft));
    model.SetText("编辑框2", Gbk(Site::kTitleRight));
    model.SetText("编辑框3", Gbk(Site::kContentLeft));
    model.SetText("编辑框4", Gbk(Site::kContentRight));
}

class ContentProcessingPeerTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareRunHome(gContentPeer, "quillmere-content-peer", home_, folders_); }

    form::ProgramFolders folders_;
    test_support::TemporaryHome home_;
};

TEST_F(ContentProcessingPeerTest, TheWindowsBatchPostsWhatTheContentProcessingMakes) {
    const Site site;
    form::MemoryControlModel model;
    blog::BlogSession session;
    blog::InstallBlogHandlers(model, session, {});
    ASSERT_NO_FATAL_FAILURE(LogInAsAdmin(model, *gContentPeer));
    SetRuleBoxes(model, site);
    // Queued as 按钮1 queues the four ticked rows: the last row first.
    std::string queue;
    for (int i = 3; i >= 0; --i) queue += site.Url(Site::kPaths[i]) + "\r\n";
    model.SetText("编辑框6", queue);
    const size_t before = Articles().size();

    // Filled field by field: GCC 12 at -O3 takes the nested defaults of a designated initialiser for
    // uninitialised here.
    collect::BatchRunOptions options;
    options.processing = Processing(site);
    collect::BatchPublisher(model, session, options);

    const std::string log = text::Cp936ToUtf8(model.Text("编辑框5"));
    std::string lines;
    for (const std::string& line : ExpectedLines(site)) lines += line + "\r\n";
    EXPECT_TRUE(log.ends_with(lines)) << log;
    EXPECT_EQ(Since(before), Expected(site));
}

// The configuration saved with its section, the source reached only through a proxy on loopback:
// the list, the articles and their following pages all go through it.
TEST_F(ContentProcessingPeerTest, TheRunnerWithAConfigurationPostsTheSameThroughTheProxy) {
    Site site("http://quillmere-source.invalid");
    collect::ContentProcessing processing = Processing(site);
    processing.proxy = site.Server().BaseUrl();
    // 6.0.0 drops an article of the same title and time as one it holds, so these titles differ
    // from the window's.
    processing.rules.push_back(
        {.kind = ContentRuleKind::AddLine, .target = RuleTarget::Title, .replacement = Gbk("（代理）")});
    {
        form::MemoryControlModel model;
        SetRuleBoxes(model, site);
        collect::ContentProcessingSection section(processing);
        EXPECT_TRUE(rules::SaveRuleFile(model, Gbk("内容处理"), {}, rules::kSessionBoxList, {&section}));
    }
    const std::filesystem::path passwordFile = WritePeerPasswordFile(home_.Root());
    batchrun::BatchOptions options;
    options.blogAddress = gContentPeer->SiteAddress();
    options.account = "admin";
    options.configurationName = "内容处理";
    options.passwordFrom = batchrun::PasswordFrom::File;
    options.passwordFile = passwordFile.string();
    options.noHistory = true;
    const size_t before = Articles().size();

    batchrun::RunInput input;
    input.folders = folders_;
    const auto [status, printed, errors] = test_support::RunInProcess(options, input);

    EXPECT_EQ(status, batchrun::kExitSomeFailed) << errors;
    std::vector<std::string> expected = ExpectedLines(site);
    std::string lines;
    for (auto line = expected.rbegin(); line != expected.rend(); ++line) lines += *line + "\n";
    EXPECT_TRUE(printed.starts_with(lines)) << printed << errors;
    std::vector<Stored> landed = Expected(site);
    for (Stored& article : landed) article.title += "（代理）";
    EXPECT_EQ(Since(before), landed);
    // Seven requests, every one in the whole-address form a proxy gets.
    const auto requests = site.Requests();
    EXPECT_EQ(requests.size(), 7u);
    for (const auto& request : requests)
        EXPECT_TRUE(request.target.starts_with("http://quillmere-source.invalid/")) << request.requestLine;
}

}  // namespace
}  // namespace peertest
