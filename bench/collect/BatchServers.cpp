/*
 * Runs the benchmark's servers as a child process and talks to it over two pipes, one line per
 * message. The constructor spawns the child and blocks until its first line brings both addresses;
 * after a failure they stay empty, which is what Started() tests. Status() writes one request and
 * reads one reply, so two calls must not overlap. The destructor closes the child's input before
 * waiting, because the child runs until that input ends.
 */
#include "BatchServers.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

extern char** environ;

namespace collectbench {

BatchServers::BatchServers(int articles, std::size_t bytes) {
    int input[2];
    int output[2];
    // Close-on-exec keeps the original pipe ends out of the child; the dup2 copies made for its
    // standard streams lose that flag and stay open.
    if (pipe2(input, O_CLOEXEC) != 0) return;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::string program = QUILLMERE_BATCH_SERVERS;
    std::string articleCount = std::to_string(articles);
    std::string pageBytes = std::to_string(bytes);
    char* args[] = {program.data(), articleCount.data(), pageBytes.data(), nullptr};
    const bool spawned = posix_spawn(&child_, program.c_str(), &actions, nullptr, args, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // If the parent kept output[1], ReadLine would never see end of file after the child exits.
    close(input[0]);
    close(output[1]);
    toChild_ = input[1];
    fromChild_ = output[0];
    if (!spawned) {
        child_ = -1;
        return;
    }
    std::istringstream addresses(ReadLine());
    addresses >> blogAddress_ >> siteAddress_;
}

BatchServers::~BatchServers() {
    if (toChild_ >= 0) close(toChild_);  // the servers end at the end of their input
    if (fromChild_ >= 0) close(fromChild_);
    if (child_ > 0) waitpid(child_, nullptr, 0);
}

std::string BatchServers::ArticleUrl(int number) const {
    return siteAddress_ + "/a/" + std::to_string(number) + ".html";
}

ServersStatus BatchServers::Status() {
    ServersStatus status;
    const std::string ask = "status\n";
    if (write(toChild_, ask.data(), ask.size()) != static_cast<ssize_t>(ask.size())) return status;
    std::istringstream answer(ReadLine());
    double residentKiB = 0;
    answer >> status.savedArticles >> residentKiB;
    status.residentMiB = residentKiB / 1024.0;
    return status;
}

std::string BatchServers::ReadLine() {
    std::string line;
    char c = 0;
    while (read(fromChild_, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

}  // namespace collectbench
