// The built quillmere-batch as a program: what it links, and how it ends on Ctrl-C.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "BatchRunFixture.h"

namespace batchrun_test {
namespace {

std::string CommandOutput(const std::string& command) {
    std::string output;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    ::pclose(pipe);
    return output;
}

TEST(BatchExecutableTest, LinksNoQtLibrary) {
    const std::string needed = CommandOutput("readelf -d '" QUILLMERE_BATCH_EXECUTABLE "' 2>&1");
    ASSERT_NE(needed.find("(NEEDED)"), std::string::npos) << needed;
    EXPECT_NE(needed.find("libcurl"), std::string::npos) << needed;
    EXPECT_EQ(needed.find("Qt"), std::string::npos) << needed;
    // Nor through another library: every library the loader brings in.
    const std::string loaded = CommandOutput("ldd '" QUILLMERE_BATCH_EXECUTABLE "' 2>&1");
    EXPECT_EQ(loaded.find("libQt"), std::string::npos) << loaded;
}

TEST(BatchExecutableTest, HelpAndBadArgumentsAnswerWithTheirStatus) {
    EXPECT_NE(CommandOutput("'" QUILLMERE_BATCH_EXECUTABLE "' --help").find("quillmere-batch --blog URL"),
              std::string::npos);
    EXPECT_EQ(std::system("'" QUILLMERE_BATCH_EXECUTABLE "' --help >/dev/null"), 0);
    const int status = std::system("'" QUILLMERE_BATCH_EXECUTABLE "' --limit 0 2>/dev/null");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

class BatchInterruptTest : public BatchRunFixture {
protected:
    // Runs the installed-style program with a long pause, sends the signal as soon as the first
    // article's line is out, and gives what it printed and how it ended.
    std::pair<std::string, int> StopDuringThePause(int signalNumber) {
        ServeSite();
        const batchrun::BatchOptions options = Options();
        int output[2];
        if (::pipe(output) != 0) return {"no pipe", -1};
        const pid_t child = ::fork();
        if (child < 0) return {"no fork", -1};
        if (child == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::close(output[0]);
            ::execl(QUILLMERE_BATCH_EXECUTABLE, "quillmere-batch", "--blog", options.blogAddress.c_str(),
                    "--account", options.account.c_str(), "--rule", options.ruleFile.c_str(), "--prefix",
                    options.addressPrefix->c_str(), "--password-file", options.passwordFile.c_str(),
                    "--pause", "30", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(output[1]);
        std::string seen;
        char c;
        while (seen.find('\n') == std::string::npos && ::read(output[0], &c, 1) == 1) seen.push_back(c);
        ::kill(child, signalNumber);
        while (::read(output[0], &c, 1) == 1) seen.push_back(c);
        ::close(output[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return {seen, WIFEXITED(status) ? WEXITSTATUS(status) : -status};
    }
};

// A stop during the pause after the first article: that article stays published, no other starts,
// and the run ends after its summary with 128 and the signal's number.
TEST_F(BatchInterruptTest, CtrlCEndsTheRunAfterTheArticleInHandWith130) {
    const auto [seen, status] = StopDuringThePause(SIGINT);
    EXPECT_TRUE(seen.starts_with("成功：" + Completed(kArticlePaths[2]) + "\n")) << seen;
    EXPECT_NE(seen.find("已停止：成功 1，失败 0，跳过 0，未处理 2，用时 "), std::string::npos) << seen;
    EXPECT_EQ(status, 130);
    EXPECT_EQ(blog_.SavedArticles().size(), 1u);
}

TEST_F(BatchInterruptTest, ATimersStopEndsTheRunTheSameWayWith143) {
    const auto [seen, status] = StopDuringThePause(SIGTERM);
    EXPECT_NE(seen.find("已停止：成功 1，失败 0，跳过 0，未处理 2，用时 "), std::string::npos) << seen;
    EXPECT_EQ(status, 143);
    EXPECT_EQ(blog_.SavedArticles().size(), 1u);
}

}  // namespace
}  // namespace batchrun_test
