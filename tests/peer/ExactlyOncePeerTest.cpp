// Against a real emlog (QUILLMERE_PEER_VERSION), each article lands exactly once whatever happens
// to the run: the runner killed at random moments, a front server that drops the line after passing
// the save on, the same article at two addresses, and a history file of the previous version. The
// group starts a blog of its own, so the articles of the other peer tests do not count against
// pro's free-edition limit of 50.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "OwnPeer.h"
#include "PeerRun.h"
#include "RealEmlog.h"
#include "SaveDroppingProxy.h"
#include "blog/BlogHandlers.h"
#include "blog/BlogNames.h"
#include "blog/BlogSession.h"
#include "collect/BatchPublisher.h"
#include "form/MemoryControlModel.h"
#include "support/ChildProcess.h"
#include "support/FakeSourceSite.h"
#include "support/InProcessRun.h"
#include "text/Cp936.h"

extern char** environ;

namespace peertest {
namespace {

namespace fs = std::filesystem;

RealEmlog* gOncePeer = nullptr;

const bool kOwnPeerStarted = OwnPeer(&gOncePeer);

std::string ArticlePage(std::string_view title, std::string_view content) {
    return "<html><head><meta charset=\"utf-8\"></head><body><h1 class=\"title\">" + std::string(title) +
           "</h1><div class=\"body\">" + std::string(content) + "</div></body></html>";
}

class ExactlyOncePeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gOncePeer) GTEST_SKIP() << "real-emlog tests skipped: no emlog-peer.sh";
        ASSERT_TRUE(gOncePeer->Started()) << gOncePeer->Failure();
        char folder[] = "/tmp/quillmere-exactly-once-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        home_ = folder;
        // Each test counts only its own articles; pro caps a blog at 50.
        gOncePeer->Sql("DELETE FROM emlog_blog");
        fs::remove(fs::path(gOncePeer->SiteFolder()) / "content" / "cache" / "sta.php");
    }
    void TearDown() override {
        if (!home_.empty()) fs::remove_all(home_);
    }
    static bool Pro() { return PeerIsPro(); }

    // How often each title landed on the blog, drafts included.
    static std::map<std::string, int> Landed() {
        std::map<std::string, int> counts;
        for (const auto& row : gOncePeer->Sql("SELECT title, COUNT(*) FROM emlog_blog GROUP BY title"))
            if (row.size() == 2) counts[row[0]] = std::atoi(row[1].c_str());
        return counts;
    }

    // A list page of `count` articles titled prefix + number, each with a content of its own.
    std::vector<std::string> ServeArticles(testsupport::FakeSourceSite& site, const std::string& prefix,
                                           int count) {
        std::string list = "<html><head><meta charset=\"utf-8\"></head><body><ul>\n";
        std::vector<std::string> titles;
        for (int i = 1; i <= count; ++i) {
            const std::string path = "/k/" + std::to_string(i) + ".html";
            titles.push_back(prefix + std::to_string(i));
            site.SetPage(path, ArticlePage(titles.back(), "<p>正文 " + titles.back() + "</p>"));
            list += "<li><a href=\"" + path + "\">" + titles.back() + "</a></li>\n";
        }
        site.SetPage("/list.html", list + "</ul></body></html>\n");
        return titles;
    }

    // The rule as "另存为此规则" writes it, and the password file the runner reads.
    void WriteRunnerFiles(const std::string& listAddress) {
        test_support::WriteLinkListRule(home_ / "rule.ini", listAddress,
                                        {.titleLeft = "<h1 class=#引号title#引号>",
                                         .titleRight = "</h1>",
                                         .contentLeft = "<div class=#引号body#引号>",
                                         .contentRight = "</div>"});
        WritePeerPasswordFile(home_);
    }

    // quillmere-batch with the test's own home (and so its own history); its output in run.log.
    pid_t StartRunner(const std::string& blog, const std::string& prefix) {
        // Everything is made before the fork: the child of a process with threads may only exec.
        const std::string log = (home_ / "run.log").string(), rule = (home_ / "rule.ini").string(),
                          password = (home_ / "password").string(), home = "HOME=" + home_.string();
        std::vector<std::string> environment = {home};
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view variable(*entry);
            if (!variable.starts_with("HOME=") && !variable.starts_with("XDG_DATA_HOME="))
                environment.emplace_back(variable);
        }
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        const char* argv[] = {"quillmere-batch", "--blog",          blog.c_str(),     "--account",
                              "admin",           "--rule",          rule.c_str(),     "--prefix",
                              prefix.c_str(),    "--password-file", password.c_str(), nullptr};
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            ::execve(QUILLMERE_BATCH_EXECUTABLE, const_cast<char* const*>(argv), envp.data());
            ::_exit(127);
        }
        ::close(fd);
        return child;
    }
    // The runner to its end: its exit status, -1 when it did not end in time.
    int RunToTheEnd(const std::string& blog, const std::string& prefix) {
        const std::optional<int> status =
            testsupport::WaitForChild(StartRunner(blog, prefix), std::chrono::minutes(5));
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }
    std::string RunLog() {
        std::ifstream in(home_ / "run.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The batch in this process, as the window runs it, with a history file of the test's home.
    std::string RunBatch(const std::string& queue, const fs::path& historyFile) {
        form::MemoryControlModel model;
        blog::BlogSession session;
        blog::InstallBlogHandlers(model, session, {});
        LogInAsAdmin(model, *gOncePeer);
        model.SetText("编辑框1", "<h1 class=\"title\">");
        model.SetText("编辑框2", "</h1>");
        model.SetText("编辑框3", "<div class=\"body\">");
        model.SetText("编辑框4", "</div>");
        model.SetText("编辑框6", queue);
        collect::BatchRunOptions options;
        options.historyFile = historyFile;
        collect::BatchPublisher(model, session, options);
        return text::Cp936ToUtf8(model.Text("编辑框5"));
    }

    fs::path home_;
};

// Killed with SIGKILL at random moments, twelve times, then run to its end: every article is on
// the blog exactly once.
TEST_F(ExactlyOncePeerTest, ARunnerKilledAtRandomMomentsPublishesEachArticleOnce) {
    testsupport::FakeSourceSite site;
    const std::vector<std::string> titles = ServeArticles(site, "杀进程之后 ", 40);
    WriteRunnerFiles(site.Url("/list.html"));
    // How long a whole run takes here, to kill within it.
    const auto started = std::chrono::steady_clock::now();
    const pid_t first = StartRunner(gOncePeer->SiteAddress(), site.BaseUrl());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(first, SIGKILL);
    testsupport::WaitForChild(first, std::chrono::seconds(30));
    std::mt19937 random{std::random_device{}()};
    const auto pass = std::max<long>(
        400, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                     .count() *
                 3);
    std::uniform_int_distribution<long> moment(50, pass);
    for (int round = 1; round < 12; ++round) {
        const pid_t child = StartRunner(gOncePeer->SiteAddress(), site.BaseUrl());
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        ::kill(child, SIGKILL);
        ASSERT_TRUE(testsupport::WaitForChild(child, std::chrono::seconds(30)));
    }
    EXPECT_EQ(RunToTheEnd(gOncePeer->SiteAddress(), site.BaseUrl()), 0) << RunLog();
    const std::map<std::string, int> landed = Landed();
    for (const std::string& title : titles) {
        const auto found = landed.find(title);
        EXPECT_EQ(found == landed.end() ? 0 : found->second, 1) << title;
    }
    EXPECT_EQ(landed.size(), titles.size());
}

// A front server passes each save on and drops the line before the answer, with kept connections
// and without: the articles land once, and a second run posts none of them again.
TEST_F(ExactlyOncePeerTest, SavesWhoseAnswerIsDroppedLandOnceAfterASecondRun) {
    const int blogPort =
        std::atoi(gOncePeer->SiteAddress().substr(gOncePeer->SiteAddress().rfind(':') + 1).c_str());
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept connections" : "a connection per request");
        testsupport::FakeSourceSite site;
        const std::vector<std::string> titles = ServeArticles(site, keep ? "前置断线甲 " : "前置断线乙 ", 5);
        WriteRunnerFiles(site.Url("/list.html"));
        SaveDroppingProxy proxy(blogPort, keep);
        EXPECT_EQ(RunToTheEnd(proxy.SiteAddress(), site.BaseUrl()), 0) << RunLog();
        EXPECT_EQ(proxy.DroppedSaves(), 5);
        EXPECT_EQ(RunToTheEnd(proxy.SiteAddress(), site.BaseUrl()), 0) << RunLog();
        EXPECT_EQ(proxy.DroppedSaves(), 5);
        const std::map<std::string, int> landed = Landed();
        for (const std::string& title : titles) {
            const auto found = landed.find(title);
            EXPECT_EQ(found == landed.end() ? 0 : found->second, 1) << title;
        }
        EXPECT_NE(RunLog().find("（已保存到博客）"), std::string::npos) << RunLog();
        fs::remove(home_ / "run.log");
    }
}

// A mirror of an article (the same page under another address) is skipped with the earlier address.
TEST_F(ExactlyOncePeerTest, TheSameArticleAtTwoAddressesIsPostedOnce) {
    testsupport::FakeSourceSite site;
    const std::string page = ArticlePage("两处的同一篇", "<p>镜像</p>");
    site.SetPage("/same/a.html", page);
    site.SetPage("/mirror/a.html", page);
    const std::string first = site.Url("/same/a.html"), second = site.Url("/mirror/a.html");
    const std::string log = RunBatch(first + "\r\n" + second + "\r\n", home_ / "history.sqlite");
    EXPECT_NE(log.find("成功：" + first), std::string::npos) << log;
    EXPECT_NE(log.find("跳过：" + second + "（已发布过同名文章：" + first + "）"), std::string::npos) << log;
    EXPECT_EQ(Landed(), (std::map<std::string, int>{{"两处的同一篇", 1}}));
}

// The history file of the previous version, holding an article published to this blog: upgraded in
// place, it keeps the article from being posted again.
TEST_F(ExactlyOncePeerTest, TodaysHistoryFileUpgradesInPlaceAndKeepsSkipping) {
    testsupport::FakeSourceSite site;
    site.SetPage("/old.html", ArticlePage("升级前发布的", "<p>旧</p>"));
    const std::string address = site.Url("/old.html");
    const fs::path file = home_ / "history.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string previous =
        "CREATE TABLE published (id INTEGER PRIMARY KEY, blog TEXT NOT NULL, source TEXT NOT NULL,"
        " title TEXT NOT NULL, published_at TEXT NOT NULL, saved INTEGER NOT NULL, answer TEXT NOT NULL);"
        "CREATE INDEX published_by_blog_and_source ON published (blog, source);"
        "CREATE TABLE image_copies (blog TEXT NOT NULL, source TEXT NOT NULL, uploaded TEXT NOT NULL,"
        " PRIMARY KEY (blog, source));"
        "INSERT INTO published (blog, source, title, published_at, saved, answer) VALUES ('" +
        gOncePeer->SiteAddress() + "', '" + address +
        "', '升级前发布的', '2025-06-01 10:00:00', 1, '已保存');"
        "PRAGMA user_version = 2;";
    ASSERT_EQ(sqlite3_exec(db, previous.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    const std::string log = RunBatch(address + "\r\n", file);
    EXPECT_NE(log.find("跳过：" + address + "（已发布过）"), std::string::npos) << log;
    EXPECT_TRUE(Landed().empty());
    // The same title under a new address counts as published too.
    site.SetPage("/old-again.html", ArticlePage("升级前发布的", "<p>旧</p>"));
    const std::string again = RunBatch(site.Url("/old-again.html") + "\r\n", file);
    EXPECT_NE(again.find("（已发布过同名文章：" + address + "）"), std::string::npos) << again;
    EXPECT_TRUE(Landed().empty());
}

}  // namespace
}  // namespace peertest
