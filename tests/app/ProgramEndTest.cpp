// How the program ends, played by this test binary in a child process: an ordinary close returns from
// main (the clipboard manager gets what was copied), a close during a batch ends the process at once,
// and a close while the login or the list fetch waits for a silent server ends it promptly.
//   app_program_end_tests --child <ordinary|batch|login|list> [server address]
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/MainWindow.h"
#include "app/ProcessState.h"
#include "app/ProgramEnd.h"
#include "form/DataDirectory.h"
#include "support/ChildProcess.h"
#include "support/ScriptedServer.h"

extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;
constexpr char kChildFlag[] = "--child";
constexpr char kEndedNormally[] = "ended through main\n";

void Click(MainWindow& window, std::string_view button) {
    qobject_cast<QPushButton*>(window.Control(button))->click();
}

int RunChild(int argc, char** argv, const char* runDirectory) {
    const std::string mode = argv[2];
    const std::string server = argc > 3 ? argv[3] : "";
    std::atexit([] {
        std::fputs(kEndedNormally, stdout);
        std::fflush(stdout);
    });
    QApplication application(argc, argv);
    // Process-wide, as in the program; held by a static so the leak checker sees it reachable.
    static auto* state = new ProcessState(form::FoldersOfProgramIn(runDirectory));
    MainWindow window{form::NobodyToAsk()};
    InstallWindowEventHook(window);
    InstallHandlers(window.Model(), *state);
    window.show();
    form::ControlModel& model = window.Model();
    model.SetText("编辑框7", server);
    model.SetText("编辑框_帐号1", "admin");
    model.SetText("编辑框_密码", "secret");
    model.SetText("编辑框9", server + "/list.html");
    model.SetText("编辑框8", "<a>(.*?)</a>");
    model.SetText("编辑框12", "href=\"(.*?)\"");

    QTimer::singleShot(0, &window, [&] {
        model.SetClipboardText("copied");
        if (mode == "batch") state->blogSession.BeginRun();  // as a run does from its press to its end
        if (mode == "login") {
            QTimer::singleShot(300, &window, [&] { window.close(); });
            Click(window, "按钮_登录");
        } else if (mode == "list") {
            QTimer::singleShot(300, &window, [&] { window.close(); });
            Click(window, "按钮3");
        } else {
            window.close();
        }
    });
    const int status = QApplication::exec();
    return FinishProgram(state->blogSession, status);
}

struct Ended {
    bool inTime = false;
    int status = -1;
    std::string output;
};

Ended RunProgram(const std::string& mode, const std::string& server, std::chrono::seconds limit) {
    char folder[] = "/tmp/quillmere-end-XXXXXX";
    if (!mkdtemp(folder)) return {};
    const std::string outputFile = std::string(folder) + "/output";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string flag = kChildFlag, modeArg = mode, serverArg = server;
    char* args[] = {self.data(), flag.data(), modeArg.data(), serverArg.data(), nullptr};
    pid_t child = 0;
    Ended ended;
    if (posix_spawn(&child, self.c_str(), &actions, nullptr, args, environ) != 0) return ended;
    posix_spawn_file_actions_destroy(&actions);
    const std::optional<int> waited = testsupport::WaitForChild(child, limit);
    ended.inTime = waited.has_value();
    const int status = waited.value_or(0);
    if (waited) ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    FILE* file = std::fopen(outputFile.c_str(), "r");
    if (file) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, file)) ended.output += buffer;
        std::fclose(file);
    }
    fs::remove_all(folder);
    return ended;
}

TEST(ProgramEndTest, AnOrdinaryCloseEndsThroughMainAndABatchCloseAtOnce) {
    const Ended ordinary = RunProgram("ordinary", "", std::chrono::seconds(60));
    ASSERT_TRUE(ordinary.inTime);
    EXPECT_EQ(ordinary.status, 0);
    EXPECT_EQ(ordinary.output, kEndedNormally);

    const Ended batch = RunProgram("batch", "", std::chrono::seconds(60));
    ASSERT_TRUE(batch.inTime);
    EXPECT_EQ(batch.status, 0);
    EXPECT_EQ(batch.output, "");
}

// The server never answers: the request would wait its whole time-out of 30 seconds.
TEST(ProgramEndTest, AClosedWindowDoesNotWaitForTheLoginOrTheListFetch) {
    for (const char* mode : {"login", "list"}) {
        testsupport::ScriptedServer silent;
        silent.Handle([](const testsupport::RawRequest&) { return testsupport::Reply::Silent(); });
        const auto start = std::chrono::steady_clock::now();
        const Ended ended = RunProgram(mode, silent.BaseUrl(), std::chrono::seconds(25));
        EXPECT_TRUE(ended.inTime) << mode;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << mode;
        EXPECT_EQ(ended.status, 0) << mode;
        EXPECT_GE(silent.ConnectionCount(), 1) << mode;
    }
}

}  // namespace
}  // namespace app

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && std::string(argv[1]) == app::kChildFlag) {
        // Settings go to a folder of the child's own, never beside the test binary.
        char run[] = "/tmp/quillmere-end-run-XXXXXX";
        if (!mkdtemp(run)) return 2;
        setenv("HOME", run, 1);
        return app::RunChild(argc, argv, run);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
