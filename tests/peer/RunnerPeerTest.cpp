// Against a real emlog (6.0.0 or pro 2.6.27, QUILLMERE_PEER_VERSION), through quillmere-batch's run and
// the write page: when articles are dated, which addresses a run fetches, and what stops a run before
// anything is posted, each checked in the blog's own database. The group starts a blog of its own, so
// what it posts counts against no other group's (pro's free edition stops at 50 articles).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "OwnPeer.h"
#include "PeerRun.h"
#include "RealEmlog.h"
#include "batchrun/BatchRun.h"
#include "blog/BlogHandlers.h"
#include "blog/BlogNames.h"
#include "blog/BlogSession.h"
#include "form/DataDirectory.h"
#include "form/MemoryControlModel.h"
#include "rules/RuleFile.h"
#include "support/DialogAnswers.h"
#include "support/FakeSourceSite.h"
#include "support/InProcessRun.h"
#include "support/TemporaryHome.h"
#include "support/WallTime.h"
#include "text/Cp936.h"

namespace peertest {
namespace {

// A rule's markers; by default those of ArticlePage.
using Markers = test_support::RuleMarkers;
using RunResult = test_support::InProcessRun;

RealEmlog* gRunnerPeer = nullptr;

const bool kOwnPeerStarted = OwnPeer(&gRunnerPeer);

struct StoredArticle {
    std::string title, content;
    long long date = 0;  // seconds since the epoch, as the blog stores it
};

class RunnerPeerTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareRunHome(gRunnerPeer, "quillmere-runner-peer", home_, folders_); }

    // A page in UTF-8 with the title in <h1> and the content in <article>.
    static std::string ArticlePage(std::string_view title, std::string_view content) {
        return "<html><head><meta charset=\"utf-8\"></head><body><h1>" + std::string(title) +
               "</h1><article>" + std::string(content) + "</article></body></html>";
    }

    // A list page linking each address as given, its title the link text.
    static std::string ListPage(const std::vector<std::pair<std::string, std::string>>& links) {
        std::string page = "<html><head><meta charset=\"utf-8\"></head><body><ul>\n";
        for (const auto& [address, title] : links)
            page += "<li><a href=\"" + address + "\">" + title + "</a></li>\n";
        return page + "</ul></body></html>";
    }

    // The rule as "另存为此规则" writes it.
    std::filesystem::path WriteRule(const std::string& listAddress, const Markers& markers = {}) {
        const std::filesystem::path path = home_.Root() / "rule.ini";
        test_support::WriteLinkListRule(path, listAddress, markers);
        return path;
    }

    batchrun::BatchOptions Options(const std::filesystem::path& rule) {
        const std::filesystem::path passwordFile = WritePeerPasswordFile(home_.Root());
        batchrun::BatchOptions options;
        options.blogAddress = gRunnerPeer->SiteAddress();
        options.account = "admin";
        options.ruleFile = rule.string();
        options.passwordFrom = batchrun::PasswordFrom::File;
        options.passwordFile = passwordFile.string();
        options.noHistory = true;
        return options;
    }

    RunResult Run(const batchrun::BatchOptions& options) {
        batchrun::RunInput input;
        input.folders = folders_;
        return test_support::RunInProcess(options, input);
    }

    static std::vector<StoredArticle> Articles() {
        std::vector<StoredArticle> articles;
        for (const auto& row : gRunnerPeer->Sql("SELECT title, content, date FROM emlog_blog ORDER BY gid"))
            if (row.size() == 3) articles.push_back({row[0], row[1], std::atoll(row[2].c_str())});
        return articles;
    }

    static std::vector<StoredArticle> Since(size_t before) {
        std::vector<StoredArticle> after = Articles();
        after.erase(after.begin(), after.begin() + static_cast<long>(std::min(before, after.size())));
        return after;
    }

    test_support::TemporaryHome home_;
    form::ProgramFolders folders_;
    testsupport::FakeSourceSite site_;
};

// This computer five hours behind UTC, the blog in its own zone: an article of the runner and one
// written by hand with 发布于 left as the login offered it are stored dated now.
TEST_F(RunnerPeerTest, ArticlesAreDatedNowWhateverZoneThisComputerIsIn) {
    const testsupport::LocalZone local("XYZ+5");
    site_.SetPage("/zone/a.html", ArticlePage("时区一", "<p>按博客的时间</p>"));
    site_.SetPage("/zone/list.html", ListPage({{site_.Url("/zone/a.html"), "时区一"}}));
    const size_t before = Articles().size();
    const RunResult run = Run(Options(WriteRule(site_.Url("/zone/list.html"))));
    ASSERT_EQ(run.status, batchrun::kExitAllPublished) << run.errors << run.out;

    std::vector<std::string> messages;
    test_support::AnsweredDialogs dialogs({.message = [&messages](std::string_view text, form::MessageIcon) {
        messages.push_back(text::Cp936ToUtf8(text));
    }});
    form::MemoryControlModel model(dialogs);
    blog::BlogSession session;
    blog::InstallBlogHandlers(model, session,
                              {.readEditorContent = [] { return std::string("<p>手写</p>"); }});
    model.SetText(blog::kSiteAddressBox, gRunnerPeer->SiteAddress());
    model.SetTextUtf8(blog::kAccountCombo, "admin");
    model.SetTextUtf8(blog::kPasswordBox, kPeerPassword);
    model.Raise(blog::kLoginButton, form::ControlEvent::Clicked);
    model.SetText(blog::kTitleBox, text::Utf8ToCp936("时区二"));
    model.Raise(blog::kPublishButton, form::ControlEvent::Clicked);
    EXPECT_EQ(messages, std::vector<std::string>{"发表成功！！"});

    const long long now = static_cast<long long>(std::time(nullptr));
    const auto landed = Since(before);
    ASSERT_EQ(landed.size(), 2u);
    for (const StoredArticle& article : landed) {
        EXPECT_LE(std::llabs(article.date - now), 60) << article.title << ": " << article.date - now << " s";
    }
}

// "补全相对网址" with --prefix on a list that links one article relative to itself and one in full:
// the prefix completes the first and leaves the second alone, and both land.
TEST_F(RunnerPeerTest, ThePrefixCompletesOnlyRelativeAddresses) {
    site_.SetPage("/prefix/rel.html", ArticlePage("相对的网址", "<p>一</p>"));
    site_.SetPage("/prefix/abs.html", ArticlePage("完整的网址", "<p>二</p>"));
    site_.SetPage("/prefix/list.html",
                  ListPage({{"rel.html", "相对的网址"}, {site_.Url("/prefix/abs.html"), "完整的网址"}}));
    batchrun::BatchOptions options = Options(WriteRule(site_.Url("/prefix/list.html")));
    options.addressPrefix = site_.Url("/prefix/");
    const size_t before = Articles().size();
    const RunResult run = Run(options);
    EXPECT_EQ(run.status, batchrun::kExitAllPublished) << run.errors << run.out;
    EXPECT_NE(run.out.find("成功：" + site_.Url("/prefix/rel.html") + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("成功：" + site_.Url("/prefix/abs.html") + "\n"), std::string::npos) << run.out;
    const auto landed = Since(before);
    ASSERT_EQ(landed.size(), 2u);
    // The window's order: the last row first.
    EXPECT_EQ(landed[0].title, "完整的网址");
    EXPECT_EQ(landed[1].title, "相对的网址");
}

// What would post rubbish stops the run before anything reaches the blog: a list page answering an
// error status (exit 2 with the status), a rule with an empty title or content marker (exit 2 with
// what is missing). Before, the first ended "列表页上没有找到文章" with 0, the second published the
// page's head as the content.
TEST_F(RunnerPeerTest, AnErrorListPageOrAnEmptyMarkerStopsTheRunAndNothingLands) {
    site_.SetPage("/stop/a.html", ArticlePage("不该发布", "<p>x</p>"));
    site_.SetPage("/stop/list.html", ListPage({{site_.Url("/stop/a.html"), "不该发布"}}));
    Markers noTitleLeft;
    noTitleLeft.titleLeft.clear();
    Markers noContentRight;
    noContentRight.contentRight.clear();
    struct Case {
        const char* label;
        std::string listAddress;
        Markers markers;
        std::string message;
    };
    const Case cases[] = {
        {"list page 404", site_.Url("/stop/missing.html"), {}, "列表页无法访问：404"},
        {"no title left marker", site_.Url("/stop/list.html"), noTitleLeft, "规则中没有标题左标记"},
        {"no content right marker", site_.Url("/stop/list.html"), noContentRight, "规则中没有内容右标记"},
    };
    const size_t before = Articles().size();
    for (const Case& c : cases) {
        const RunResult run = Run(Options(WriteRule(c.listAddress, c.markers)));
        EXPECT_EQ(run.status, batchrun::kExitCouldNotStart) << c.label << ": " << run.out;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.label << ": " << run.errors;
        EXPECT_EQ(run.out, "") << c.label;
    }
    EXPECT_TRUE(Since(before).empty());
}

}  // namespace
}  // namespace peertest
