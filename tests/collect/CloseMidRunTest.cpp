// Closing the window while a run is in progress ends the program at once: no crash, no hang, and the
// settings files stay as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "CloseMidRunChild.h"
#include "SourcePages.h"
#include "support/ChildProcess.h"
#include "support/FakeSourceSite.h"
#include "support/ScriptedServer.h"

extern char** environ;

namespace collecttest {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(CloseMidRunTest, ClosingTheWindowEndsTheProgramAtOnceAndLeavesSettingsWhole) {
    testsupport::FakeSourceSite site;
    ServeArticles(site);
    // The first article is saved at once; every later save hangs, so a program that waited for the
    // worker would not end for the request's whole time-out.
    std::atomic<int> saves = 0;
    testsupport::ScriptedServer blog;
    blog.Handle([&saves](const testsupport::RawRequest&) -> testsupport::Reply {
        if (saves++ == 0) return testsupport::Respond("302 Found", "", "Location: ./\r\n");
        return testsupport::Reply::Silent();
    });

    char pattern[] = "/tmp/collect-close-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path runDirectory = pattern;
    fs::create_directories(runDirectory / "data");
    const std::string rules = "[rules]\r\nkey=value\r\n";
    const std::string accounts = "[accounts]\r\nadmin=x\r\n";
    WriteFile(runDirectory / "data" / "setsoft.ini", rules);
    WriteFile(runDirectory / "config.ini", accounts);
    const std::vector<fs::path> filesBefore = FilesBelow(runDirectory);

    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string flag(kCloseMidRunFlag), folder = runDirectory.string(), blogUrl = blog.BaseUrl(),
                                              listUrl = site.Url(kListPath);
    char* args[] = {const_cast<char*>(self.c_str()),    const_cast<char*>(flag.c_str()),
                    const_cast<char*>(folder.c_str()),  const_cast<char*>(blogUrl.c_str()),
                    const_cast<char*>(listUrl.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, args, environ), 0);

    // Generous for a slow, instrumented start; far below the hanging save's time-out of 30 s.
    const std::optional<int> waited = testsupport::WaitForChild(child, std::chrono::seconds(20));
    if (!waited) FAIL() << "the program did not end after its window was closed";
    const int status = *waited;
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The window closed on the first log line, with the run going on.
    EXPECT_GE(saves.load(), 1);
    EXPECT_EQ(ReadFile(runDirectory / "data" / "setsoft.ini"), rules);
    EXPECT_EQ(ReadFile(runDirectory / "config.ini"), accounts);
    EXPECT_EQ(FilesBelow(runDirectory), filesBefore);
    fs::remove_all(runDirectory);
}

}  // namespace
}  // namespace collecttest
