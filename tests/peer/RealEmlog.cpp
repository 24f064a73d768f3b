#include "RealEmlog.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

extern char** environ;

namespace peertest {
namespace {

struct ToolRun {
    int exitCode = -1;
    std::string output;  // stdout
};

// Runs a program with its arguments as given (no shell), stdout collected, stderr passed through.
ToolRun RunTool(const std::vector<std::string>& arguments) {
    ToolRun run;
    // Close-on-exec, so the daemons the script leaves running do not hold the pipe open.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned == 0) {
        char buffer[4096];
        ssize_t got;
        while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            run.output.append(buffer, static_cast<size_t>(got));
        int status = 0;
        if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    }
    close(pipeEnds[0]);
    return run;
}

// Whether nothing listens on the loopback port now.
bool PortFree(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool free = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return free;
}

// A loopback port free now, below the kernel's ephemeral range: the servers and client connections of
// the other tests running meanwhile take their ports from that range, and one of them taking the
// peer's port before the peer binds it would stop its start.
int FreePort(std::mt19937& random, int other = 0) {
    std::uniform_int_distribution<int> pick(20000, 32000);
    for (int attempt = 0; attempt < 500; ++attempt) {
        const int port = pick(random);
        if (port != other && PortFree(port)) return port;
    }
    return 0;
}

// mariadb -B writes a tab, a line feed, a backslash and a zero byte in a value as \t \n \\ \0.
std::string Unescaped(std::string_view field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char next = field[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == '0' ? '\0' : next;
    }
    return out;
}

}  // namespace

std::optional<std::string> PeersFolder() {
    const char* fromEnvironment = std::getenv("QUILLMERE_PEERS_DIR");
    const std::string folder = fromEnvironment && *fromEnvironment ? fromEnvironment : QUILLMERE_PEERS_DIR;
    if (!std::filesystem::exists(std::filesystem::path(folder) / "emlog-peer.sh")) return std::nullopt;
    return folder;
}

RealEmlog::RealEmlog(const std::string& peersFolder, const std::string& version)
    : script_((std::filesystem::path(peersFolder) / "emlog-peer.sh").string()) {
    const std::string tarball =
        (std::filesystem::path(peersFolder) / ("emlog-" + version + ".tar.gz")).string();
    std::mt19937 random{std::random_device{}()};
    // A start that fails (a port taken meanwhile, a database slow to come up on a loaded machine) is
    // tried again on other ports in a fresh folder.
    for (int attempt = 1; attempt <= 3 && !started_; ++attempt) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-peer-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            failure_ = "no temporary folder for the peer";
            return;
        }
        dir_ = pattern;
        port_ = FreePort(random);
        const int dbPort = FreePort(random, port_);
        const ToolRun start =
            RunTool({"/bin/bash", script_, "start", "--version", version, "--tarball", tarball, "--port",
                     std::to_string(port_), "--db-port", std::to_string(dbPort), "--dir", dir_});
        started_ = start.exitCode == 0 && start.output.find("EMLOG_URL=") != std::string::npos;
        if (!started_) {
            failure_ += "emlog-peer.sh start failed (" + std::to_string(start.exitCode) + ") on ports " +
                        std::to_string(port_) + "/" + std::to_string(dbPort) + "; ";
            StopAndRemove();
        }
    }
}

void RealEmlog::StopAndRemove() {
    if (dir_.empty()) return;
    RunTool({"/bin/bash", script_, "stop", "--dir", dir_});
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    dir_.clear();
}

RealEmlog::~RealEmlog() {
    StopAndRemove();
}

std::string RealEmlog::SiteAddress() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string RealEmlog::SiteFolder() const {
    return (std::filesystem::path(dir_) / "site").string();
}

std::vector<std::vector<std::string>> RealEmlog::Sql(const std::string& query) const {
    std::vector<std::vector<std::string>> rows;
    const ToolRun run = RunTool({"/bin/bash", script_, "sql", "--dir", dir_, query});
    size_t pos = 0;
    while (pos < run.output.size()) {
        size_t end = run.output.find('\n', pos);
        if (end == std::string::npos) end = run.output.size();
        std::vector<std::string> row;
        const std::string_view line = std::string_view(run.output).substr(pos, end - pos);
        size_t from = 0;
        while (true) {
            const size_t tab = line.find('\t', from);
            row.push_back(Unescaped(
                line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from)));
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        rows.push_back(std::move(row));
        pos = end + 1;
    }
    return rows;
}

}  // namespace peertest
