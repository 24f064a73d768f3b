/*
 * Polls the child every 10 ms without blocking, until it ends or the steady-clock deadline passes.
 */
#include "support/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>

#include <thread>

namespace testsupport {

std::optional<int> WaitForChild(pid_t child, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == child) return status;
    kill(child, SIGKILL);
    // Blocks until the killed child is collected, so that no zombie stays behind.
    waitpid(child, &status, 0);
    return std::nullopt;
}

}  // namespace testsupport
