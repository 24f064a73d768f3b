/*
 * Runs the batch program from its options to its exit status and checks both what it prints and
 * what reached the two fake servers. Most tests follow one path: serve the pages, take Options(),
 * change one thing in it, call Run(), then compare the status, the output lines, the error text
 * and the blog's saved articles or requests. Several runs within one test share the home folder
 * and the servers, so history, failure counts and request counts build up from run to run. Rows
 * are listed from the top but published from the bottom, which is why the expected lines run from
 * article 3 down to article 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "BatchRunFixture.h"
#include "batchrun/BatchRun.h"
#include "form/DataDirectory.h"
#include "form/MemoryControlModel.h"
#include "history/BlogLock.h"
#include "history/PublishHistory.h"
#include "rules/RuleFile.h"
#include "settings/PasswordProtection.h"
#include "settings/SettingsFile.h"
#include "settings/UserKey.h"
#include "support/FixedClock.h"
#include "support/ScriptedServer.h"
#include "support/WallTime.h"
#include "text/Cp936.h"

namespace batchrun_test {
namespace {

using batchrun::kExitAllPublished;
using batchrun::kExitCouldNotStart;

// Keeps the order in which the blog saved the articles, so comparing the result also checks the
// publishing order.
std::vector<std::string> Titles(const std::vector<testsupport::SavedArticle>& saved) {
    std::vector<std::string> titles;
    for (const auto& article : saved) titles.push_back(article.Field("title"));
    return titles;
}

class BatchRunTest : public BatchRunFixture {};

TEST_F(BatchRunTest, EveryRowIsPublishedInTheWindowsOrderWithOneLinePerArticleAndASummary) {
    ServeSite();
    // The run gets a pointer to this clock, so it has to outlive the call to Run().
    const test_support::FixedClock clock({2031, 5, 6, 7, 8, 9});
    const RunResult result = Run(Options(), {.clock = &clock});
    EXPECT_EQ(result.status, kExitAllPublished) << result.errors;
    // The window queues the ticked rows in front of the queue, so the last row goes first.
    ASSERT_EQ(result.lines.size(), 4u) << result.errors;
    EXPECT_EQ(result.lines[0], "成功：" + Completed(kArticlePaths[2]));
    EXPECT_EQ(result.lines[1], "成功：" + Completed(kArticlePaths[1]));
    EXPECT_EQ(result.lines[2], "成功：" + Completed(kArticlePaths[0]));
    EXPECT_TRUE(result.lines[3].starts_with("本次完成：成功 3，失败 0，跳过 0，用时 ")) << result.lines[3];
    // The blog saw the same order as the output claims: rows 0, 1, 2 of the list go out as 2, 1,
    // 0.
    EXPECT_EQ(Titles(blog_.SavedArticles()), (std::vector<std::string>{"文章 3", "文章 2", "文章 1"}));
    const auto saved = blog_.SavedArticles();
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved[0].Field("content").find("正文第 3 段。"), std::string::npos);
    // Item 0 of the categories, as the window selects it after the login: the placeholder.
    EXPECT_EQ(saved[0].Field("sort"), "-1");
    // The history dates each article by the run's clock.
    history::PublishHistory history;
    // Reads the history back from its file once the run has ended, so the times checked are those
    // that were stored.
    ASSERT_TRUE(history.Open(history::DefaultHistoryFile()));
    const std::vector<history::HistoryEntry> entries = history.Newest();
    ASSERT_EQ(entries.size(), 3u);
    for (const history::HistoryEntry& entry : entries) EXPECT_EQ(entry.time, "2031-05-06 07:08:09");
}

TEST_F(BatchRunTest, ALimitPublishesTheFirstRowsOfTheList) {
    ServeSite();
    batchrun::BatchOptions options = Options();
    // The blog's address as a browser shows it, with its closing "/".
    options.blogAddress += "/";
    // The limit is applied before the order is turned round: rows 0 and 1 are kept, then go out as
    // 1, 0. Turning round first would have published articles 3 and 2 instead.
    options.limit = 2;
    const RunResult result = Run(options);
    EXPECT_EQ(result.status, kExitAllPublished) << result.errors;
    EXPECT_EQ(Titles(blog_.SavedArticles()), (std::vector<std::string>{"文章 2", "文章 1"}));
    // The next run publishes the row left over; the history skips the two published before.
    options.limit = 10;
    // The limit of 10 is above the 3 rows, so the whole list is taken. Skipped rows keep their
    // place in the output and in the summary, and do not stop the status from being
    // kExitAllPublished.
    const RunResult all = Run(options);
    EXPECT_EQ(all.status, kExitAllPublished) << all.errors;
    ASSERT_EQ(all.lines.size(), 4u) << all.errors;
    EXPECT_EQ(all.lines[0], "成功：" + Completed(kArticlePaths[2]));
    EXPECT_EQ(all.lines[1], "跳过：" + Completed(kArticlePaths[1]) + "（已发布过）");
    EXPECT_EQ(all.lines[2], "跳过：" + Completed(kArticlePaths[0]) + "（已发布过）");
    EXPECT_TRUE(all.lines[3].starts_with("本次完成：成功 1，失败 0，跳过 2")) << all.lines[3];
    EXPECT_EQ(Titles(blog_.SavedArticles()), (std::vector<std::string>{"文章 2", "文章 1", "文章 3"}));

    // Without the history nothing is skipped: every row is posted again.
    options.noHistory = true;
    // Saved articles would not prove that the rows were posted again, since the fake blog drops a
    // repeat of the same title and time. Requests are counted instead.
    const size_t requestsBefore = blog_.Requests().size();
    const RunResult again = Run(options);
    EXPECT_EQ(again.status, kExitAllPublished) << again.errors;
    ASSERT_EQ(again.lines.size(), 4u) << again.errors;
    for (int line = 0; line < 3; ++line)
        EXPECT_TRUE(again.lines[line].starts_with("成功：")) << again.lines[line];
    // Strictly more than 3: the three posts are not all the run sends, as it also has to log in.
    EXPECT_GT(blog_.Requests().size(), requestsBefore + 3);
}

TEST_F(BatchRunTest, AnArticleThatCannotBePostedIsLoggedWithItsReasonAndTheRunEndsWithOne) {
    ServeSite();
    // The page lacks the rule's left title marker, so no title can be cut out. Its neighbours are
    // untouched and must still be published, before and after it.
    site_.SetPage("/a2.html", "<html><body><p>no title here</p></body></html>");
    const RunResult result = Run(Options());
    EXPECT_EQ(result.status, batchrun::kExitSomeFailed) << result.errors;
    ASSERT_EQ(result.lines.size(), 4u) << result.errors;
    // Row 1 of three is the middle one in either direction, so its line is at index 1.
    EXPECT_EQ(result.lines[1], "失败：" + Completed(kArticlePaths[1]) + "（没有截取到标题）");
    EXPECT_TRUE(result.lines[3].starts_with("本次完成：成功 2，失败 1，跳过 0")) << result.lines[3];
    EXPECT_EQ(Titles(blog_.SavedArticles()), (std::vector<std::string>{"文章 3", "文章 1"}));
}

// A row that fails at its source in three runs is skipped from then on, and no longer ends the run
// with 1; --retry-failed tries it again.
TEST_F(BatchRunTest, ARowThatFailedAtItsSourceThreeTimesIsSkippedUntilARetry) {
    ServeSite();
    site_.SetPage("/a2.html", "<html><body><p>no title here</p></body></html>");
    batchrun::BatchOptions options = Options();
    // The failures add up across separate runs. Articles 3 and 1 are published in the first run
    // and skipped in the next two, so the failing row alone decides the status. The third failure
    // is still reported as a failure; the skip begins with the fourth run.
    for (int run = 1; run <= 3; ++run) {
        const RunResult failed = Run(options);
        EXPECT_EQ(failed.status, batchrun::kExitSomeFailed) << run << failed.errors;
    }
    const RunResult skipped = Run(options);
    EXPECT_EQ(skipped.status, kExitAllPublished) << skipped.errors;
    ASSERT_EQ(skipped.lines.size(), 4u) << skipped.errors;
    EXPECT_EQ(skipped.lines[1], "跳过：" + Completed(kArticlePaths[1]) + "（已失败 3 次）");

    // The page has to be whole again before the retry, or the row would fail a fourth time and the
    // run would end with kExitSomeFailed.
    site_.SetPage("/a2.html",
                  "<html><head><meta charset=\"utf-8\"></head><body><h1 class=\"title\">文章 2</h1>"
                  "<div class=\"body\"><p>回来了</p></div></body></html>");
    options.retryFailed = true;
    const RunResult retried = Run(options);
    EXPECT_EQ(retried.status, kExitAllPublished) << retried.errors;
    ASSERT_EQ(retried.lines.size(), 4u) << retried.errors;
    EXPECT_EQ(retried.lines[1], "成功：" + Completed(kArticlePaths[1]));
    // Articles 3 and 1 date from the first run. The retry adds just article 2, as the history
    // still covers the other two.
    EXPECT_EQ(Titles(blog_.SavedArticles()), (std::vector<std::string>{"文章 3", "文章 1", "文章 2"}));
}

TEST_F(BatchRunTest, TheCategoryIsChosenByItsNameOrNumber) {
    ServeSite();
    blog_.SetCategories({{"3", "新闻"}, {"7", "国内", true}});
    batchrun::BatchOptions options = Options();
    options.limit = 1;
    // The same address goes out each time, in a category of its own.
    options.noHistory = true;
    // The third pair gives the number "7" where the second gives the name of the same category,
    // and both must arrive as sort 7.
    for (const auto& [category, sort] :
         std::vector<std::pair<std::string, std::string>>{{"新闻", "3"}, {"国内", "7"}, {"7", "7"}}) {
        options.category = category;
        // A title of its own each time: the blog drops a repeat of the same title and time.
        site_.SetPage("/a1.html", "<h1 class=\"title\">" + category + "</h1><div class=\"body\">正文</div>");
        const RunResult result = Run(options);
        EXPECT_EQ(result.status, kExitAllPublished) << category << ": " << result.errors;
        ASSERT_FALSE(blog_.SavedArticles().empty());
        EXPECT_EQ(blog_.SavedArticles().back().Field("sort"), sort) << category;
    }
    // Taken after the three runs above, so that the refused run can be shown to add nothing.
    const size_t saved = blog_.SavedArticles().size();
    // A category the blog does not have stops the run instead of falling back on another one. The
    // message lists the names that could have been given.
    options.category = "体育";
    const RunResult result = Run(options);
    EXPECT_EQ(result.status, kExitCouldNotStart);
    EXPECT_NE(result.errors.find("新闻, 国内"), std::string::npos) << result.errors;
    EXPECT_EQ(blog_.SavedArticles().size(), saved);
}

// A blog 13 hours from this computer's zone (and from UTC): both generations' articles are dated
// in the blog's time, now.
TEST_F(BatchRunTest, ArticlesAreDatedNowInTheBlogsTime) {
    ServeSite();
    blog_.SetClockOffset(std::chrono::hours(13));
    // The same address goes out in both passes, so the history is off. The titles "6" and "pro"
    // differ, which keeps the second article from being dropped as a repeat.
    for (const auto version :
         {testsupport::FakeEmlog::Version::Emlog6, testsupport::FakeEmlog::Version::Pro}) {
        blog_.SetVersion(version);
        batchrun::BatchOptions options = Options();
        options.noHistory = true;
        options.limit = 1;
        site_.SetPage("/a1.html", std::string("<h1 class=\"title\">") +
                                      (version == testsupport::FakeEmlog::Version::Pro ? "pro" : "6") +
                                      "</h1><div class=\"body\">正文</div>");
        // Read before the run, already shifted to the blog's time, so the article's date should
        // lie at or a little after it.
        const std::string before = testsupport::WallTimeNow(std::chrono::hours(13));
        const RunResult result = Run(options);
        EXPECT_EQ(result.status, kExitAllPublished) << result.errors;
        ASSERT_FALSE(blog_.SavedArticles().empty());
        const std::string dated = blog_.SavedArticles().back().Field("postdate");
        // One second of slack below allows for rounding to whole seconds, and 60 above for the
        // length of the run. An article dated in UTC would be 13 * 3600 = 46800 seconds too early
        // and fail here.
        EXPECT_GE(testsupport::SecondsBetween(before, dated), -1) << dated;
        EXPECT_LE(testsupport::SecondsBetween(before, dated), 60) << dated;
    }
}

TEST_F(BatchRunTest, AListOnlyRunPrintsTheRowsAndNeverSpeaksToTheBlog) {
    ServeSite();
    batchrun::BatchOptions options = Options();
    options.listOnly = true;
    const RunResult result = Run(options);
    EXPECT_EQ(result.status, kExitAllPublished) << result.errors;
    // Row number from 0, title and address, with tabs between. Rows come in list order here, not
    // in the reversed order of publishing.
    EXPECT_EQ(result.lines, (std::vector<std::string>{"0\t第一篇\t" + Completed("/a1.html"),
                                                      "1\t第二篇\t" + Completed("/a2.html"),
                                                      "2\t第三篇\t" + Completed("/a3.html")}));
    EXPECT_TRUE(blog_.Requests().empty());
}

// A title the page breaks over lines stays on its row; an address is printed as the run would fetch
// it: relative ones completed with the prefix, absolute ones as they are.
TEST_F(BatchRunTest, AListOnlyRowIsOneLineWithTheAddressAsFetched) {
    site_.SetPage("/list.html",
                  "<meta charset=\"utf-8\"><a href=\"/a1.html\">第一篇<br>副题</a>"
                  "<a href=\"http://elsewhere.example/a2.html\">第二\t篇</a>"
                  "<a href=\"//cdn.example/a3.html\">第三篇</a>");
    batchrun::BatchOptions options = Options();
    options.listOnly = true;
    const std::vector<std::string> expected = {"0\t第一篇 副题\t" + Completed("/a1.html"),
                                               "1\t第二 篇\thttp://elsewhere.example/a2.html",
                                               "2\t第三篇\thttp://cdn.example/a3.html"};
    EXPECT_EQ(Run(options).lines, expected);
    // With no prefix there is nothing to complete an address with, so the relative and the "//"
    // one are printed as captured. The titles are cleaned all the same.
    options.addressPrefix.reset();
    const std::vector<std::string> asCaptured = {"0\t第一篇 副题\t/a1.html",
                                                 "1\t第二 篇\thttp://elsewhere.example/a2.html",
                                                 "2\t第三篇\t//cdn.example/a3.html"};
    EXPECT_EQ(Run(options).lines, asCaptured);
}

TEST_F(BatchRunTest, AListAddressWithAPageRangeReadsEveryPage) {
    ServeSite();
    const std::string head = "<meta charset=\"utf-8\">";
    site_.SetPage("/list-1.html",
                  head + "<li><a href=\"/a1.html\">一</a></li><li><a href=\"/a2.html\">二</a></li>");
    site_.SetPage("/list-2.html", head + "<li><a href=\"/a3.html\">三</a></li>");
    batchrun::BatchOptions options = Options();
    // Has to follow Options(), which writes the same rule.ini with the plain list address; the
    // other way round this range would be overwritten. {1-2} stands for list-1 and list-2, and the
    // row numbers run on across them, so the one row of the second page is number 2.
    options.ruleFile = WriteRuleFile(site_.Url("/list-{1-2}.html")).string();
    options.listOnly = true;
    const RunResult result = Run(options);
    EXPECT_EQ(result.status, kExitAllPublished) << result.errors;
    EXPECT_EQ(result.lines,
              (std::vector<std::string>{"0\t一\t" + Completed("/a1.html"), "1\t二\t" + Completed("/a2.html"),
                                        "2\t三\t" + Completed("/a3.html")}));
}

// Each way a run cannot start says what happened, in Chinese first: a list page that cannot be had
// (nothing listening, past the 64 MB a page may have), a blog that refused the login, one that could
// not be reached at all.
TEST_F(BatchRunTest, NothingStartsWhenTheListPageOrTheLoginFailsAndTheMessageSaysWhich) {
    ServeSite();
    testsupport::ScriptedServer huge;
    // Announces 64 * 1024 * 1024 + 1 = 67108865 bytes, one past the limit, but sends a single byte
    // of the body and then stalls. The run must therefore refuse by the announced length, as the
    // rest of the page does not come.
    huge.Handle([](const testsupport::RawRequest&) {
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(64 * 1024 * 1024 + 1) + "\r\n\r\n";
        return testsupport::Reply::StallAfter(head + "x", head.size() + 1);
    });
    // Each change is applied to fresh options, so a case differs from a working run in one point.
    // blogAsked tells whether the run got as far as the blog.
    struct Case {
        const char* label;
        std::function<void(batchrun::BatchOptions&)> change;
        std::string message;  // or, ending in "…", how it starts
        bool blogAsked;
    };
    // The list page is fetched before the login: both list page cases leave the blog unasked. The
    // lambdas refer to the test object and the local server, which is fine as they are called
    // within this test.
    const Case cases[] = {
        {"nothing listening at the list page",
         [this](auto& o) { o.ruleFile = WriteRuleFile("http://127.0.0.1:1/list.html").string(); },
         "列表页无法访问：7…", false},
        {"a list page past 64 MB",
         [&, this](auto& o) { o.ruleFile = WriteRuleFile(huge.BaseUrl() + "/list.html").string(); },
         "列表页无法访问：713 页面超过 64 MB，没有读取!", false},
        {"wrong password", [this](auto& o) { o.passwordFile = WritePasswordFile("wrong").string(); },
         "登录被拒绝 (the blog refused the login)：密码错误，请重新输入", true},
        {"blog not reachable", [](auto& o) { o.blogAddress = "http://127.0.0.1:1"; }, "无法连接博客：7…",
         false},
    };
    for (const Case& c : cases) {
        batchrun::BatchOptions options = Options();
        c.change(options);
        // The blog keeps its requests across the cases, so each case compares with the count it
        // started from.
        const size_t blogRequests = blog_.Requests().size();
        const RunResult result = Run(options);
        EXPECT_EQ(result.status, kExitCouldNotStart) << c.label;
        std::string expected = "quillmere-batch: " + c.message;
        // "…" takes three bytes in UTF-8, so cutting 3 leaves the text up to and including the 7.
        // What follows it is left open; the other messages must match to the last byte.
        if (expected.ends_with("…"))
            EXPECT_TRUE(result.errors.starts_with(expected.substr(0, expected.size() - 3))) << result.errors;
        else
            EXPECT_EQ(result.errors, expected + "\n") << c.label;
        // "wrong" is the password in one of the cases, and a message must not repeat the password
        // it was given.
        EXPECT_EQ(result.errors.find("wrong"), std::string::npos) << c.label;
        EXPECT_EQ(blog_.Requests().size() > blogRequests, c.blogAsked) << c.label;
        EXPECT_TRUE(blog_.SavedArticles().empty()) << c.label;
    }
    // Unreachable is not refused.
    batchrun::BatchOptions options = Options();
    // The list page is good here, so the run gets past it and fails at the blog.
    options.blogAddress = "http://127.0.0.1:1";
    const std::string errors = Run(options).errors;
    EXPECT_NE(errors.find("(the blog could not be reached)"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("refused"), std::string::npos) << errors;
}

TEST_F(BatchRunTest, BadRulesAndPasswordsStopBeforeAnyRequest) {
    ServeSite();
    struct Case {
        std::string label;
        std::function<void(batchrun::BatchOptions&)> change;
        std::string errorPart;
    };
    // Each case spoils one input of a working set of options. The error text needs to hold just
    // the given part, which leaves the wording around it free to change.
    const std::vector<Case> cases{
        {"missing rule file", [](auto& o) { o.ruleFile = "/nonexistent/rule.ini"; }, "规则文件"},
        {"missing configuration",
         [](auto& o) {
             // Options() always names a rule file, so it is cleared to make the run look for the
             // configuration by name.
             o.ruleFile.clear();
             o.configurationName = "没有的配置";
         },
         "配置"},
        {"configuration with a path",
         [](auto& o) {
             o.ruleFile.clear();
             // Joined to a folder, this name would lead out of it. The expected message speaks of
             // the name itself, not of a configuration that was not found.
             o.configurationName = "../x";
         },
         "配置名"},
        {"rule file path that is not UTF-8",
         [this](auto& o) {
             // The byte FF does not occur in UTF-8. The file is really copied to that path, so the
             // refusal comes from the path and not from a missing file.
             const std::filesystem::path moved = home_.Root() / "rule\xFF.ini";
             std::filesystem::copy_file(o.ruleFile, moved);
             o.ruleFile = moved.string();
         },
         "路径"},
        {"rule without list address", [this](auto& o) { o.ruleFile = WriteRuleFile("").string(); },
         "列表页地址"},
        {"password readable by others",
         [this](auto& o) {
             // The file is written readable by its owner only, so the chmod must come after it.
             // Mode 0644 lets the group and others read it, and the message names the 0600 that is
             // wanted.
             o.passwordFile = WritePasswordFile(kPassword).string();
             ::chmod(o.passwordFile.c_str(), 0644);
         },
         "0600"},
        {"nothing remembered", [](auto& o) { o.passwordFrom = batchrun::PasswordFrom::RememberedAccount; },
         "记住"},
    };
    for (const Case& c : cases) {
        batchrun::BatchOptions options = Options();
        c.change(options);
        const RunResult result = Run(options);
        EXPECT_EQ(result.status, kExitCouldNotStart) << c.label;
        EXPECT_NE(result.errors.find(c.errorPart), std::string::npos) << c.label << ": " << result.errors;
        // No count is taken beforehand, because no case may reach the blog at all. One stray
        // request would also fail the cases after it.
        EXPECT_TRUE(blog_.Requests().empty()) << c.label;
    }
}

// A rule whose pattern or marker is empty would list one blank row or publish the page's head as an
// article: it is refused before the list page or the blog is asked anything.
TEST_F(BatchRunTest, ARuleWithAnEmptyPatternOrMarkerIsRefusedBeforeAnyRequest) {
    ServeSite();
    const std::pair<std::string_view, std::string> cases[] = {
        {"编辑框8", "规则中没有标题表达式"}, {"编辑框12", "规则中没有网址表达式"},
        {"编辑框1", "规则中没有标题左标记"}, {"编辑框2", "规则中没有标题右标记"},
        {"编辑框3", "规则中没有内容左标记"}, {"编辑框4", "规则中没有内容右标记"},
    };
    for (const auto& [box, message] : cases) {
        // Options() writes a complete rule.ini anew on each pass, so the box emptied in the last
        // case is filled again and just one is empty at a time.
        batchrun::BatchOptions options = Options();
        form::MemoryControlModel rule;
        // The rule functions are given their path in CP936, while the options hold it in UTF-8.
        const std::string path = text::Utf8ToCp936(options.ruleFile);
        rules::LoadRuleFile(rule, path);
        rule.SetText(form::ControlName::Find(box).value(), "");
        EXPECT_TRUE(rules::SaveRuleFile(rule, path, rules::kExportExclusionList));
        // Neither the list page nor an article may be fetched, so the source site's count has to
        // stay where it was.
        const size_t sourceRequests = site_.RequestedPaths().size();
        const RunResult result = Run(options);
        EXPECT_EQ(result.status, kExitCouldNotStart) << box;
        EXPECT_EQ(result.errors, "quillmere-batch: " + message + "\n") << box;
        EXPECT_EQ(site_.RequestedPaths().size(), sourceRequests) << box;
        EXPECT_TRUE(blog_.Requests().empty()) << box;
    }
}

// A list page answering an error status is no list: the run stops with the status, exit 2.
TEST_F(BatchRunTest, AListPageAnsweringAnErrorStatusIsUnreachable) {
    ServeSite();
    batchrun::BatchOptions options = Options();
    // No page is set at this address, so the site answers 404, and that number ends the message.
    options.ruleFile = WriteRuleFile(site_.Url("/gone.html")).string();
    // Publishing and listing share this outcome. The list-only run must not print an empty list
    // and report success.
    for (const bool listOnly : {false, true}) {
        options.listOnly = listOnly;
        const RunResult result = Run(options);
        EXPECT_EQ(result.status, kExitCouldNotStart) << listOnly;
        EXPECT_EQ(result.errors, "quillmere-batch: 列表页无法访问：404\n") << listOnly;
        EXPECT_TRUE(result.lines.empty()) << listOnly;
        EXPECT_TRUE(blog_.Requests().empty()) << listOnly;
    }
}

TEST_F(BatchRunTest, APasswordAndAccountWithCharactersCp936LacksLogInAsTyped) {
    ServeSite();
    // CP936 has no ä, ö or 😀, so a password passed through it would come out changed and the login
    // would be refused. The run must carry both values to the blog as UTF-8.
    blog_.SetAccount("jürgen", "pässwörd😀");
    batchrun::BatchOptions options = Options();
    options.account = "jürgen";
    options.passwordFile = WritePasswordFile("pässwörd😀").string();
    options.limit = 1;
    const RunResult result = Run(options);
    EXPECT_EQ(result.status, kExitAllPublished) << result.errors;
    EXPECT_EQ(blog_.SavedArticles().size(), 1u);
}

// A remembered password whose key went (a new home folder, the key file deleted or replaced) is not a
// password never remembered: the message says which, and what to do.
TEST_F(BatchRunTest, ARememberedPasswordWhoseKeyWentSaysSo) {
    ServeSite();
    const std::string configFile = text::Utf8ToCp936((runDirectory_ / "config.ini").string());
    // Stores the entry as a remembered login: under the account's own key in the run directory's
    // config.ini, protected with the user key that the loop then takes away.
    ASSERT_TRUE(settings::WriteValue(configFile, text::Utf8ToCp936("飞车"), "QQ" + std::string(kAccount),
                                     settings::ProtectPassword(std::string(kPassword))));
    batchrun::BatchOptions options = Options();
    // The password file from Options() is still there and correct, yet the run must not fall back
    // on it: passwordFrom alone decides.
    options.passwordFrom = batchrun::PasswordFrom::RememberedAccount;
    for (const bool replaced : {false, true}) {
        // Removing a file that is not there is no error, so the second pass works whether or not
        // the first run left a key behind.
        std::filesystem::remove(settings::UserKeyPath());
        if (replaced) {
            // A key file that is present but holds other bytes than the one the password was
            // protected with. The message must be the same as for a lost key.
            test_support::WriteBytes(settings::UserKeyPath(), std::string(32, 'k'));
            std::filesystem::permissions(settings::UserKeyPath(), std::filesystem::perms::owner_read |
                                                                      std::filesystem::perms::owner_write);
        }
        const RunResult result = Run(options);
        EXPECT_EQ(result.status, kExitCouldNotStart) << replaced;
        EXPECT_TRUE(
            result.errors.starts_with("quillmere-batch: 账号 admin 记住的密码无法解开：保护它的密钥 " +
                                      settings::UserKeyPath().string() + " 丢失或已更换"))
            << result.errors;
        EXPECT_TRUE(blog_.Requests().empty()) << replaced;
    }
    // Another account was never remembered at all.
    options.account = "editor";
    const RunResult other = Run(options);
    EXPECT_TRUE(other.errors.starts_with("quillmere-batch: 没有记住账号 editor 的密码")) << other.errors;
}

// A rule file saved by hand as UTF-8 or UTF-16 reads as a rule without a single box: the message says
// what the file is, not that the rule lacks its list page.
TEST_F(BatchRunTest, ARuleFileInUtf8OrUtf16IsNamedAsSuch) {
    ServeSite();
    batchrun::BatchOptions options = Options();
    // Both variants are made from these bytes, read before the loop overwrites the file, so the
    // second does not depend on the first.
    const std::string programText = test_support::ReadBytes(options.ruleFile);
    const std::string utf8 = text::Cp936ToUtf8(programText);
    // The byte order mark of little-endian UTF-16; the loop below then writes each unit low byte
    // first. 编, U+7F16, becomes the bytes 16 7F.
    std::string utf16 = "\xFF\xFE";
    for (const char16_t unit : text::Cp936ToUtf16(programText)) {
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    for (const auto& [bytes, name] : {std::pair{utf8, "UTF-8"}, std::pair{utf16, "UTF-16"}}) {
        test_support::WriteBytes(options.ruleFile, bytes);
        const RunResult result = Run(options);
        EXPECT_EQ(result.status, kExitCouldNotStart) << name;
        EXPECT_TRUE(result.errors.starts_with("quillmere-batch: 规则文件是 " + std::string(name) + " 编码的"))
            << result.errors;
        // The message also gives the path, so that the user knows which file to save again.
        EXPECT_NE(result.errors.find(options.ruleFile), std::string::npos) << result.errors;
    }
}

TEST_F(BatchRunTest, TheAccountTheWindowRememberedLogsIn) {
    ServeSite();
    // The run reads config.ini from its own directory, so the entry has to be there before Run().
    // It is opened with the same user key that protected it.
    const std::string configFile = text::Utf8ToCp936((runDirectory_ / "config.ini").string());
    ASSERT_TRUE(settings::WriteValue(configFile, text::Utf8ToCp936("飞车"), "QQ" + std::string(kAccount),
                                     settings::ProtectPassword(std::string(kPassword))));
    batchrun::BatchOptions options = Options();
    options.passwordFrom = batchrun::PasswordFrom::RememberedAccount;
    const RunResult result = Run(options);
    EXPECT_EQ(result.status, kExitAllPublished) << result.errors;
    EXPECT_EQ(blog_.SavedArticles().size(), 3u);
}

// The blog as another run wrote it: the lock goes by the blog, not by the rule nor the spelling.
std::string OtherSpelling(const std::string& siteAddress) {
    std::string other = siteAddress;
    const size_t loopback = other.find("127.0.0.1");
    if (loopback != std::string::npos) other.replace(loopback, 9, "LocalHost");
    return other + "/";
}

TEST_F(BatchRunTest, ARunForABlogAnotherRunPublishesToDoesNotStartAndSaysWho) {
    ServeSite();
    const batchrun::BatchOptions options = Options();
    // Held until the test ends, so both runs below meet it. The text given to TryTake() is what
    // the refused run shows as the holder.
    history::BlogLock window;
    ASSERT_EQ(window.TryTake(OtherSpelling(options.blogAddress), "Quillmere 窗口"),
              history::BlogLock::Outcome::Taken)
        << window.Error();
    const RunResult result = Run(options);
    EXPECT_EQ(result.status, kExitCouldNotStart);
    EXPECT_NE(result.errors.find("另一次发布正在向此博客进行（Quillmere 窗口，进程 "), std::string::npos)
        << result.errors;
    EXPECT_NE(result.errors.find("--wait"), std::string::npos) << result.errors;
    EXPECT_TRUE(blog_.Requests().empty());

    // A bounded wait that the other run outlasts gives up the same way.
    batchrun::BatchOptions waiting = options;
    // Without this setting the run above gave up at once. Here it waits 0.3 seconds for a lock
    // that is not released in that time, and must still leave the blog alone.
    waiting.waitSeconds = 0.3;
    const RunResult outlasted = Run(waiting);
    EXPECT_EQ(outlasted.status, kExitCouldNotStart);
    EXPECT_NE(outlasted.errors.find("等待"), std::string::npos) << outlasted.errors;
    EXPECT_TRUE(blog_.Requests().empty());
}

TEST_F(BatchRunTest, AWaitingRunPublishesOnceTheOtherRunEnds) {
    ServeSite();
    batchrun::BatchOptions options = Options();
    // A negative number waits without a limit, so the run ends only if the lock is really
    // released.
    options.waitSeconds = -1;
    auto other = std::make_unique<history::BlogLock>();
    ASSERT_EQ(other->TryTake(options.blogAddress, "quillmere-batch，配置 旧闻"),
              history::BlogLock::Outcome::Taken);
    // Declared after the lock pointer, so it is joined before the pointer is destroyed and its
    // reference stays valid. The 300 ms give the run time to find the lock taken; reset() then
    // destroys the lock, which releases it.
    std::jthread ending([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.reset();
    });
    const RunResult result = Run(options);
    EXPECT_EQ(result.status, kExitAllPublished) << result.errors;
    // The run succeeds and still writes to standard error: it names the holder it is waiting for.
    EXPECT_NE(result.errors.find("quillmere-batch，配置 旧闻"), std::string::npos) << result.errors;
    EXPECT_EQ(blog_.SavedArticles().size(), 3u);
}

}  // namespace
}  // namespace batchrun_test
