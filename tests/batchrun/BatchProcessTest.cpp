// The built quillmere-batch keeps the password out of core dumps: while it runs (here waiting for
// the password on standard input) the system counts it as not dumpable, which shows in who owns its
// /proc entries.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "BatchRunFixture.h"
#include "support/ChildProcess.h"

namespace batchrun_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Someone other than the administrator, whom the system would let read any process anyway.
constexpr uid_t kNobody = 65534;

// Owned by the process's own user while it is dumpable, by the administrator once it is not.
std::optional<uid_t> ProcOwner(pid_t pid) {
    struct stat status {};
    if (::stat(("/proc/" + std::to_string(pid) + "/status").c_str(), &status) != 0) return std::nullopt;
    return status.st_uid;
}

class BatchProcessTest : public BatchRunFixture {
protected:
    // Starts the program (or, as a yardstick, `sleep`) as `user` with standard input a pipe left open.
    pid_t Start(bool runner, uid_t user, const fs::path& home, const std::vector<std::string>& arguments) {
        if (::pipe(input_) != 0) return -1;
        const pid_t child = ::fork();
        if (child != 0) {
            ::close(input_[0]);
            return child;
        }
        ::dup2(input_[0], STDIN_FILENO);
        ::close(input_[1]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::setenv("HOME", home.c_str(), 1);
        if (user != ::geteuid() && (::setgid(user) != 0 || ::setuid(user) != 0)) ::_exit(126);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(runner ? "quillmere-batch" : "sleep"));
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (runner)
            ::execv(QUILLMERE_BATCH_EXECUTABLE, argv.data());
        else
            ::execvp("sleep", argv.data());
        ::_exit(127);
    }
    void Finish(pid_t child) {
        ::close(input_[1]);  // the runner reads an empty password and ends
        ::kill(child, SIGTERM);
        testsupport::WaitForChild(child, 30s);
    }
    int input_[2] = {-1, -1};
};

TEST_F(BatchProcessTest, TheRunnerIsNotDumpableWhileItWaitsForThePassword) {
    ServeSite();
    // Run as a user of its own, so that the administrator's ownership of its entries says something.
    const uid_t user = ::geteuid() == 0 ? kNobody : ::geteuid();
    const fs::path home = home_.Root() / "runner-home";
    fs::create_directories(home);
    batchrun::BatchOptions options = Options();
    ::chmod(home_.Root().c_str(), 0755);
    ::chmod(options.ruleFile.c_str(), 0644);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(home.c_str(), user, user), 0);
    }

    // Between its setuid and its exec the child is not dumpable either; only `sleep` itself shows
    // what a dumpable process of that user looks like, and a loaded machine may take a while to get there.
    const pid_t yardstick = Start(false, user, home, {"30"});
    const auto started = std::chrono::steady_clock::now() + 30s;
    while (ProcOwner(yardstick) != user && std::chrono::steady_clock::now() < started)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(ProcOwner(yardstick), user);
    Finish(yardstick);

    const pid_t runner = Start(true, user, home,
                               {"--blog", options.blogAddress, "--account", options.account, "--rule",
                                options.ruleFile, "--prefix", *options.addressPrefix, "--password-stdin"});
    // The list page is read before the password is asked for.
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (site_.RequestedPaths().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    ASSERT_FALSE(site_.RequestedPaths().empty()) << "the runner did not get as far as the list page";
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(ProcOwner(runner), 0u);
    Finish(runner);
}

}  // namespace
}  // namespace batchrun_test
