/*
 * Drives a whole batch run inside the test process, with the fake blog and source site as its two
 * ends. SetUp() makes the home first, since the run directory and the program's folders are
 * derived from it, and gives the blog its account. Options() writes a rule and a password file as
 * it fills in the options, and Run() adds the folders and cuts the captured output into lines. The
 * source site stays empty until a test calls ServeSite() or sets pages itself.
 */
#include "BatchRunFixture.h"

#include "form/RunDirectory.h"
#include "support/InProcessRun.h"
#include "text/Cp936.h"

namespace batchrun_test {
namespace {

// A closing newline adds no empty entry: "a\nb\n" gives 2 lines, while "a\n\nb" gives 3 with an
// empty one between.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(text.substr(from, end - from));
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

}  // namespace

void BatchRunFixture::SetUp() {
    ASSERT_TRUE(home_.Create("quillmere-batchrun"));
    runDirectory_ = home_.Root() / "run";
    std::filesystem::create_directories(runDirectory_);
    folders_ = form::FoldersOfProgramIn(runDirectory_);
    blog_.SetAccount(std::string(kAccount), std::string(kPassword));
    blog_.SetVersion(testsupport::FakeEmlog::Version::Emlog6);
    blog_.SetCategories({{"3", "新闻"}});
    // Runs share this process, so a stop left set by an earlier test would carry over into the
    // next.
    batchrun::StopRequested() = 0;
}

void BatchRunFixture::ServeSite() {
    site_.SetPage("/list.html", text::Utf8ToCp936("<html><head><meta charset=\"gbk\"></head><body><ul>\n"
                                                  "<li><a href=\"/a1.html\">第一篇</a></li>\n"
                                                  "<li><a href=\"/a2.html\">第二篇</a></li>\n"
                                                  "<li><a href=\"/a3.html\">第三篇</a></li>\n"
                                                  "</ul></body></html>\n"));
    for (int i = 1; i <= 3; ++i) {
        site_.SetPage("/a" + std::to_string(i) + ".html",
                      "<html><head><meta charset=\"utf-8\"></head><body><h1 class=\"title\">文章 " +
                          std::to_string(i) + "</h1><div class=\"body\"><p>正文第 " + std::to_string(i) +
                          " 段。</p></div></body></html>");
    }
}

std::filesystem::path BatchRunFixture::WriteRuleFile(const std::string& listAddress) {
    const std::filesystem::path path = home_.Root() / "rule.ini";
    test_support::WriteLinkListRule(path, listAddress,
                                    {.titleLeft = "<h1 class=#引号title#引号>",
                                     .titleRight = "</h1>",
                                     .contentLeft = "<div class=#引号body#引号>",
                                     .contentRight = "</div>"});
    return path;
}

std::filesystem::path BatchRunFixture::WritePasswordFile(std::string_view password) {
    const std::filesystem::path path = home_.Root() / "password";
    // The newline is not part of the password: runs log in with kPassword although the file is one
    // byte longer.
    test_support::WriteOwnerOnlyFile(path, std::string(password) + "\n");
    return path;
}

batchrun::BatchOptions BatchRunFixture::Options() {
    batchrun::BatchOptions options;
    options.blogAddress = blog_.SiteAddress();
    options.account = kAccount;
    options.ruleFile = WriteRuleFile(site_.Url("/list.html")).string();
    options.addressPrefix = site_.BaseUrl();
    options.passwordFrom = batchrun::PasswordFrom::File;
    options.passwordFile = WritePasswordFile(kPassword).string();
    return options;
}

RunResult BatchRunFixture::Run(const batchrun::BatchOptions& options, batchrun::RunInput input) {
    // Replaces whatever folders the caller put in, so a run stays inside the temporary home.
    input.folders = folders_;
    const test_support::InProcessRun run = test_support::RunInProcess(options, input);
    return {.status = run.status, .lines = Lines(run.out), .errors = run.errors};
}

}  // namespace batchrun_test
