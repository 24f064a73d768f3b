/*
 * Starts the ceiling program as a child process against servers made for this one call, collects
 * its output through a pipe until the child closes it, and parses two numbers from it. The result
 * keeps its zeros when the servers, the pipe or the child cannot be started.
 */
#include "CeilingRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "BatchServers.h"

extern char** environ;

namespace collectbench {

CeilingResult RunCeiling(int articles, std::size_t bytes) {
    CeilingResult result;
    BatchServers servers(articles, bytes);
    if (!servers.Started()) return result;
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on standard output does not inherit close-on-exec, so it alone survives into
    // the child.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::string program = QUILLMERE_CEILING;
    std::string blog = servers.BlogAddress();
    std::string site = servers.SiteAddress();
    std::string count = std::to_string(articles);
    char* args[] = {program.data(), blog.data(), site.data(), count.data(), nullptr};
    pid_t child = -1;
    const bool spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, args, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write end open, the read loop below would never see the end of
    // the output.
    close(output[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t got; spawned && (got = read(output[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(got));
    close(output[0]);
    if (spawned) waitpid(child, nullptr, 0);
    // "2.500000 1000" becomes 2.5 seconds and 1000 saved, a rate of 400 per second.
    std::istringstream(answer) >> result.seconds >> result.saved;
    return result;
}

}  // namespace collectbench
