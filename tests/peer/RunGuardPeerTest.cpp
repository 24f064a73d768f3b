// Against a real emlog of its own (the generation QUILLMERE_PEER_VERSION names): runs that would post
// the same articles side by side — two quillmere-batch with two copies of one rule and the blog
// spelled two ways, the window's batch beside a runner — post each article once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include "OwnPeer.h"
#include "RealEmlog.h"
#include "blog/BlogHandlers.h"
#include "blog/BlogNames.h"
#include "blog/BlogSession.h"
#include "collect/BatchPublisher.h"
#include "form/MemoryControlModel.h"
#include "history/PublishHistory.h"
#include "rules/RuleFile.h"
#include "support/ChildProcess.h"
#include "support/DamagedHistory.h"
#include "support/DialogAnswers.h"
#include "support/FakeSourceSite.h"
#include "support/TemporaryHome.h"
#include "text/Cp936.h"

namespace peertest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Stays null until a peer is set through the address handed to OwnPeer below; SetUp tests it
// before anything dereferences it.
RealEmlog* gGuardPeer = nullptr;

// A peer of its own: these tests count every article on the blog, and the free pro edition takes 50.
const bool kOwnPeerStarted = OwnPeer(&gGuardPeer);

// "http://127.0.0.1:PORT" as "http://localhost:PORT/": the same blog, written another way.
std::string AsLocalhost(std::string address) {
    if (const size_t at = address.find("127.0.0.1"); at != std::string::npos)
        address.replace(at, 9, "localhost");
    return address + "/";
}

// What Finish hands back: how the process ended and the whole of both its output files.
struct Finished {
    int status = -1;  // the exit status, or -1 when it did not exit by itself
    std::string out, err;
};

// quillmere-batch started as a user starts it, its output going to files of the test's.
class Runner {
public:
    // Returns in the parent as soon as the child is forked, so a test can act while the program
    // still works. Each runner of a test needs a folder of its own: the output files are truncated
    // on opening, and a shared folder would mix two runs.
    Runner(const fs::path& folder, const std::vector<std::string>& arguments)
        : out_(folder / "out"), err_(folder / "err") {
        fs::create_directories(folder);
        // The parent leaves here with the child's pid, or with -1 when fork failed, which the
        // destructor then ignores. The rest is the child's alone: it either becomes the program or
        // leaves by _exit with 127, so it never returns into the test code it was copied from.
        pid_ = ::fork();
        if (pid_ != 0) return;
        const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        // The first entry is only the name the program sees as its own; the file that runs is the
        // path given to execv. The pointers refer to the strings in arguments, which stay alive in
        // the child's copy until then.
        std::vector<char*> argv{const_cast<char*>("quillmere-batch")};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(QUILLMERE_BATCH_EXECUTABLE, argv.data());
        ::_exit(127);
    }
    // Covers a test that a failed ASSERT ends early: the child is still waited for, and finished_
    // keeps one already collected from being waited for twice.
    ~Runner() {
        if (pid_ > 0 && !finished_) Finish();
    }

    // True once its first article's line is out.
    bool WaitForFirstLine(std::chrono::milliseconds limit = 60s) const {
        // Polls the output file every 20 ms. A child that ends without writing a line is not
        // noticed, so the call then lasts the full limit before it returns false.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            // Looks for a line feed, not just any bytes, so a half-written line does not count.
            if (test_support::ReadBytes(out_).find('\n') != std::string::npos) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // Call it once per runner, as the wait collects the child. The files are read after the wait,
    // so that they hold all the output of a child that has ended.
    Finished Finish() {
        finished_ = true;
        Finished result;
        const std::optional<int> status = testsupport::WaitForChild(pid_, 120s);
        // A child killed by a signal, or one for which no status came back, keeps the -1 and so
        // fails every comparison with an expected exit status.
        if (status && WIFEXITED(*status)) result.status = WEXITSTATUS(*status);
        result.out = test_support::ReadBytes(out_);
        result.err = test_support::ReadBytes(err_);
        return result;
    }

private:
    fs::path out_, err_;
    pid_t pid_ = -1;
    bool finished_ = false;
};

class RunGuardPeerTest : public ::testing::Test {
protected:
    // The null check comes first because the next line already uses the peer. The password file
    // then gets the same password the window test types in, with a line feed added, readable by
    // its owner only.
    void SetUp() override {
        if (!gGuardPeer) GTEST_SKIP() << "no real emlog";
        ASSERT_TRUE(gGuardPeer->Started()) << gGuardPeer->Failure();
        ASSERT_TRUE(home_.Create("quillmere-run-guards"));
        passwordFile_ = home_.Root() / "password";
        test_support::WriteBytes(passwordFile_, "peerpass123\n");
        ::chmod(passwordFile_.c_str(), 0600);
    }

    // Source pages titled "<prefix> 1".."<prefix> n" and a list page linking the first `listed`.
    void ServeArticles(const std::string& prefix, int count, int listed) {
        // All the pages are served and all the titles remembered, but only the first ones are
        // linked. ServeArticles(prefix, 6, 3) serves /1.html to /6.html and lists 1 to 3, so a
        // runner going by the list does not learn of 4 to 6. Titles add up over calls; a test that
        // wants only the newest clears titles_ before.
        std::string list = "<html><head><meta charset=\"utf-8\"></head><body>";
        for (int i = 1; i <= count; ++i) {
            const std::string path = "/" + std::to_string(i) + ".html";
            titles_.push_back(prefix + " " + std::to_string(i));
            site_.SetPage(path, "<html><head><meta charset=\"utf-8\"></head><body><h1>" + titles_.back() +
                                    "</h1><article><p>" + titles_.back() +
                                    " 的正文</p></article></body></html>");
            if (i <= listed) list += "<a href=\"" + path + "\">" + titles_.back() + "</a>\n";
        }
        site_.SetPage("/list.html", list + "</body></html>");
    }

    // The rule as "另存为此规则" writes it, into a file of its own.
    fs::path WriteRule(const std::string& name) {
        // The boxes hold CP936 text, hence the conversion on the way in. The patterns and markers
        // fit the markup ServeArticles writes, so the two must be changed together.
        form::MemoryControlModel model;
        const auto set = [&model](form::ControlName box, std::string_view utf8) {
            model.SetText(box, text::Utf8ToCp936(utf8));
        };
        set("编辑框9", site_.Url("/list.html"));
        set("编辑框8", R"re(<a href="[^"]*">(.*?)</a>)re");
        set("编辑框12", R"re(<a href="(.*?)")re");
        set("编辑框1", "<h1>");
        set("编辑框2", "</h1>");
        set("编辑框3", "<article>");
        set("编辑框4", "</article>");
        const fs::path path = home_.Root() / name;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(
            rules::SaveRuleFile(model, text::Utf8ToCp936(path.string()), rules::kExportExclusionList));
        return path;
    }

    // The pause stretches a run over several articles, which leaves time to start a second process
    // beside it.
    std::vector<std::string> RunnerArguments(const std::string& blog, const fs::path& rule) {
        return {"--blog",      blog,       "--account",     "admin",           "--rule",
                rule.string(), "--prefix", site_.BaseUrl(), "--password-file", passwordFile_.string(),
                "--pause",     "0.4"};
    }

    // How often each title of this test is on the blog, drafts included.
    std::map<std::string, int> OnTheBlog() {
        std::map<std::string, int> counts;
        // Starting each title at 0 makes a missing article show up as a count of 0. Titles of
        // other tests on the same blog are passed over, and an article posted twice counts 2.
        for (const std::string& title : titles_) counts[title] = 0;
        for (const auto& row : gGuardPeer->Sql("SELECT title FROM emlog_blog"))
            if (!row.empty() && counts.contains(row[0])) ++counts[row[0]];
        return counts;
    }
    std::map<std::string, int> EachOnce() {
        std::map<std::string, int> once;
        for (const std::string& title : titles_) once[title] = 1;
        return once;
    }

    // The runners are locals of the test bodies, so they are destroyed, and their children waited
    // for, before this folder and the source site go away.
    test_support::TemporaryHome home_;
    fs::path passwordFile_;
    testsupport::FakeSourceSite site_;
    std::vector<std::string> titles_;
};

TEST_F(RunGuardPeerTest, TwoRunnersWithTwoCopiesOfTheRuleAndTheBlogSpelledTwoWaysPostEachArticleOnce) {
    ServeArticles("两份规则", 4, 4);
    const fs::path rule = WriteRule("rule.ini"), copy = WriteRule("copy-of-rule.ini");
    Runner first(home_.Root() / "first", RunnerArguments(gGuardPeer->SiteAddress(), rule));
    // The second runner may start only once the first is known to be publishing; otherwise either
    // could be the one refused.
    ASSERT_TRUE(first.WaitForFirstLine());
    Runner refused(home_.Root() / "refused", RunnerArguments(AsLocalhost(gGuardPeer->SiteAddress()), copy));
    const Finished turnedAway = refused.Finish();
    EXPECT_EQ(turnedAway.status, 2) << turnedAway.err;
    EXPECT_NE(turnedAway.err.find("另一次发布正在向此博客进行（quillmere-batch，规则文件 " + rule.string()),
              std::string::npos)
        << turnedAway.err;
    EXPECT_EQ(turnedAway.out, "");

    // One that waits posts nothing the first has posted.
    std::vector<std::string> waitingArguments = RunnerArguments(AsLocalhost(gGuardPeer->SiteAddress()), copy);
    // The same arguments as the refused run plus this flag, so the flag alone makes the difference
    // between being turned away and waiting.
    waitingArguments.push_back("--wait");
    Runner waiting(home_.Root() / "waiting", waitingArguments);
    const Finished done = first.Finish();
    EXPECT_EQ(done.status, 0) << done.err;
    const Finished waited = waiting.Finish();
    EXPECT_EQ(waited.status, 0) << waited.err;
    // All four listed articles are skipped: by its turn the first runner has posted them.
    EXPECT_NE(waited.out.find("本次完成：成功 0，失败 0，跳过 4"), std::string::npos) << waited.out;
    EXPECT_EQ(OnTheBlog(), EachOnce());
}

// The runner's list covers articles 1 to 3 and the window later takes 4 to 6, so one final count
// of each title shows that both refusals posted nothing extra.
TEST_F(RunGuardPeerTest, TheWindowsBatchAndARunnerBesideItTurnEachOtherAway) {
    ServeArticles("窗口与程序", 6, 3);
    const fs::path rule = WriteRule("rule.ini");
    blog::BlogSession session;
    std::vector<std::string> messages;
    test_support::AnsweredDialogs dialogs({.message = [&messages](std::string_view text, form::MessageIcon) {
        messages.push_back(text::Cp936ToUtf8(text));
    }});
    form::MemoryControlModel window(dialogs);
    blog::InstallBlogHandlers(window, session, {});
    window.SetText(blog::kSiteAddressBox, AsLocalhost(gGuardPeer->SiteAddress()));
    window.SetTextUtf8(blog::kAccountCombo, "admin");
    window.SetTextUtf8(blog::kPasswordBox, "peerpass123");
    window.Raise(blog::kLoginButton, form::ControlEvent::Clicked);
    ASSERT_EQ(text::Cp936ToUtf8(window.Text(blog::kStatusLabel)), "登录成功！！");
    window.SetText("编辑框1", "<h1>");
    window.SetText("编辑框2", "</h1>");
    window.SetText("编辑框3", "<article>");
    window.SetText("编辑框4", "</article>");
    // Replaces the whole queue, one address per line: queue(1, 3) leaves /1.html, /2.html and
    // /3.html.
    const auto queue = [&](int from, int to) {
        std::string text;
        for (int i = from; i <= to; ++i) text += site_.Url("/" + std::to_string(i) + ".html") + "\r\n";
        window.SetText("编辑框6", text);
    };
    collect::BatchRunOptions options;  // by field: see BatchPublisher's overload without options
    options.historyFile = history::DefaultHistoryFile();
    options.settings.pauseMinSeconds = options.settings.pauseMaxSeconds = 0.4;

    // The runner first: the window's press posts nothing and says who is publishing.
    {
        Runner runner(home_.Root() / "runner", RunnerArguments(gGuardPeer->SiteAddress(), rule));
        ASSERT_TRUE(runner.WaitForFirstLine());
        queue(1, 3);
        // Runs on this thread, so the message and the log box can be checked as soon as it
        // returns.
        collect::BatchPublisher(window, session, options);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].starts_with("另一次发布正在向此博客进行（quillmere-batch，规则文件 "))
            << messages[0];
        // The loop further down also relies on this: it takes the first text in this box as the
        // sign that the window's batch has begun.
        EXPECT_EQ(window.Text("编辑框5"), "");
        const Finished done = runner.Finish();
        EXPECT_EQ(done.status, 0) << done.err;
    }
    EXPECT_NE(window.Text("编辑框6"), "");  // what it turned away is still queued

    // The window first, with articles of its own: a runner started while its batch works does not.
    queue(4, 6);
    // The new queue has replaced the refused addresses. The batch needs a thread of its own so
    // that this one can start a runner meanwhile.
    std::jthread windowRun([&] { collect::BatchPublisher(window, session, options); });
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (window.Text("编辑框5").empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    Runner beside(home_.Root() / "beside", RunnerArguments(gGuardPeer->SiteAddress(), rule));
    const Finished turnedAway = beside.Finish();
    // Joined before the log is checked, since the closing summary is there only when the batch is
    // done.
    windowRun.join();
    EXPECT_EQ(turnedAway.status, 2) << turnedAway.err;
    // The window's batch runs inside the test program, so the process named is this one.
    EXPECT_NE(
        turnedAway.err.find("另一次发布正在向此博客进行（Quillmere 窗口，进程 " + std::to_string(::getpid())),
        std::string::npos)
        << turnedAway.err;
    EXPECT_NE(text::Cp936ToUtf8(window.Text("编辑框5")).find("本次完成：成功 3，失败 0，跳过 0"),
              std::string::npos)
        << text::Cp936ToUtf8(window.Text("编辑框5"));
    EXPECT_EQ(OnTheBlog(), EachOnce());
}

TEST_F(RunGuardPeerTest, ADamagedHistoryPostsNothingAndAfterItsResetTheRunWorks) {
    const fs::path rule = WriteRule("rule.ini");
    const fs::path file = history::DefaultHistoryFile();
    int round = 0;
    // Every round goes through the same two steps: a run that must refuse the damaged file, then
    // the same run with the reset flag, which must post both articles.
    for (const test_support::HistoryDamage damage : test_support::kHistoryDamages) {
        SCOPED_TRACE(test_support::DamageName(damage));
        // Articles of its own each round: the history that knew them is gone once reset.
        const std::string prefix = "损坏的历史 " + std::to_string(++round);
        // Articles of earlier rounds stay on the blog; forgetting their titles keeps them out of
        // this round's counts.
        titles_.clear();
        ServeArticles(prefix, 2, 2);
        // Clears the whole folder, not just the file, because the previous round left a
        // ".damaged-" copy next to it.
        fs::remove_all(file.parent_path());
        test_support::WriteDamagedHistory(file, damage, gGuardPeer->SiteAddress(), site_.Url("/1.html"));

        Runner refused(home_.Root() / ("refused-" + std::to_string(round)),
                       RunnerArguments(gGuardPeer->SiteAddress(), rule));
        const Finished turnedAway = refused.Finish();
        EXPECT_EQ(turnedAway.status, 2) << turnedAway.err;
        EXPECT_NE(turnedAway.err.find(file.string()), std::string::npos) << turnedAway.err;
        EXPECT_NE(turnedAway.err.find("--reset-history"), std::string::npos) << turnedAway.err;
        // Written out with zeros: the refused run must not have posted even one article before it
        // noticed the damage.
        EXPECT_EQ(OnTheBlog(), (std::map<std::string, int>{{prefix + " 1", 0}, {prefix + " 2", 0}}));

        std::vector<std::string> arguments = RunnerArguments(gGuardPeer->SiteAddress(), rule);
        arguments.push_back("--reset-history");
        Runner reset(home_.Root() / ("reset-" + std::to_string(round)), arguments);
        const Finished done = reset.Finish();
        EXPECT_EQ(done.status, 0) << done.err;
        // The damaged file is set aside under its own name plus this suffix, and the run says so
        // on stderr although it succeeds.
        EXPECT_NE(done.err.find(file.string() + ".damaged-"), std::string::npos) << done.err;
        EXPECT_EQ(OnTheBlog(), EachOnce());
    }
}

}  // namespace
}  // namespace peertest
