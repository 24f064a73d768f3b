/*
 * Runs a helper process and exchanges requests and answers with it over a socket pair. Render
 * takes the lock, starts a helper if none runs, sends one request line, then reads a head line and
 * as many page bytes as it announces. After a late or broken exchange the helper is killed, since
 * leftover bytes could be taken for the next answer; otherwise it is kept until a page count or a
 * memory mark is reached. A pid_ of 0 means that no helper runs.
 */
#include "rendering/RenderHelper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

#include "text/EventHook.h"

namespace rendering {
namespace {

using Clock = std::chrono::steady_clock;

// How often the window is served while a page renders on its thread.
constexpr int kServeSliceMs = 20;
// How long a helper asked to end may take before its group is killed.
constexpr std::chrono::milliseconds kQuitWait{3000};

// A send may take only part of the bytes, so the rest is sent again. MSG_NOSIGNAL turns a helper
// that is gone into a false result instead of a SIGPIPE that would end this program.
bool SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

enum class Read { Enough, TimedOut, Ended };

// Reads into `buffer` until `enough` says it holds what is wanted, the deadline passes or the
// helper's end closes.
template <typename Enough>
Read ReadUntil(int socket, std::string& buffer, Clock::time_point deadline, Enough enough) {
    char chunk[65536];
    while (!enough(buffer)) {
        // Rounded up, so that a remaining fraction of a millisecond still polls for 1 ms instead
        // of counting as passed.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return Read::TimedOut;
        pollfd wanted{socket, POLLIN, 0};
        // Waits in slices so that window events are served in between: with 50 ms left and no data
        // the polls last about 20, 20 and 10 ms.
        const int ready = poll(&wanted, 1, static_cast<int>(std::min<long long>(left, kServeSliceMs)));
        text::ServeWindowEvents();
        if (ready < 0 && errno != EINTR) return Read::Ended;
        if (ready <= 0) continue;
        const ssize_t got = recv(socket, chunk, sizeof chunk, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return Read::Ended;
        buffer.append(chunk, static_cast<std::size_t>(got));
    }
    return Read::Enough;
}

// A file of /proc, read with plain calls: a process may end between listing and reading, and the
// stream library throws on that read.
std::string ProcFile(const std::filesystem::path& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return {};
    std::string text;
    char chunk[4096];
    ssize_t got;
    while ((got = read(file, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(got));
    close(file);
    return text;
}

RenderResult Failed(RenderFailure failure, std::string detail) {
    return {.failure = failure, .detail = std::move(detail)};
}

}  // namespace

std::filesystem::path HelperProgram() {
    // A non-empty environment variable names the helper; otherwise it is looked for beside this
    // program's own executable.
    if (const char* named = std::getenv("QUILLMERE_RENDER_HELPER"); named && *named) return named;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "quillmere-render";
    return self.parent_path() / "quillmere-render";
}

// Adds up the resident memory of the processes in the group, so the browser's children count as
// well as the helper. Pages shared between processes are counted once for each of them.
std::uint64_t GroupMemoryBytes(pid_t group) {
    if (group <= 0) return 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    std::uint64_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = ProcFile(entry.path() / "stat");
        // The command name in parentheses may hold spaces; the fields after it are plain.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 1));
        std::string state;
        long parent = 0, processGroup = 0;
        // For "123 (my prog) S 1 100" the text after the last parenthesis gives state S, parent 1
        // and group 100.
        fields >> state >> parent >> processGroup;
        if (processGroup != group) continue;
        std::istringstream statm(ProcFile(entry.path() / "statm"));
        std::uint64_t size = 0, resident = 0;
        // statm counts pages: 2500 resident pages of 4096 bytes add 10,240,000 bytes. A process
        // that has ended meanwhile reads as empty and adds nothing.
        if (statm >> size >> resident) total += resident * static_cast<std::uint64_t>(pageSize);
    }
    return total;
}

RenderHelper::RenderHelper(HelperOptions options) : options_(std::move(options)) {
    if (options_.program.empty()) options_.program = HelperProgram();
}

RenderHelper::~RenderHelper() {
    Stop();
}

RenderResult RenderHelper::Render(const RenderRequest& request) {
    // Window events served while a page renders may ask for another page on the same thread, which
    // would wait for itself on the lock.
    if (owner_.load() == std::this_thread::get_id())
        return Failed(RenderFailure::Busy, "a page is already rendering");
    std::unique_lock lock(mutex_);
    // Set only under the lock, so another thread never finds its own id here and goes on to wait
    // for the lock.
    owner_ = std::this_thread::get_id();
    RenderResult result = RenderLocked(request);
    owner_ = std::thread::id{};
    return result;
}

RenderResult RenderHelper::RenderLocked(const RenderRequest& request) {
    std::string detail;
    if (pid_ == 0 && !StartLocked(detail)) return Failed(RenderFailure::NoHelper, detail);
    // The helper runs its own timer of timeLimitMs. The grace on top lets its TimedOut answer
    // arrive first, which keeps the process; with a limit of 10000 and a grace of 2000, it is
    // given up after 12 seconds.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(request.timeLimitMs + options_.graceMs);
    if (!SendAll(socket_, RequestLine(request))) {
        StopLocked(true);
        return Failed(RenderFailure::Crashed, "the helper does not take requests");
    }
    // The lock is held throughout: a second caller on another thread waits for this page.
    std::string buffer;
    const Read headRead = ReadUntil(socket_, buffer, deadline, [](const std::string& read) {
        return read.find('\n') != std::string::npos;
    });
    if (headRead != Read::Enough) {
        StopLocked(true);
        return headRead == Read::TimedOut
                   ? Failed(RenderFailure::TimedOut, "the helper did not answer in time")
                   : Failed(RenderFailure::Crashed, "the helper ended");
    }
    const std::size_t lineEnd = buffer.find('\n');
    const std::optional<AnswerHead> head = ParseAnswerLine(std::string_view(buffer).substr(0, lineEnd));
    // Without a readable head the length of the page is unknown, so the start of the next answer
    // could not be found.
    if (!head) {
        StopLocked(true);
        return Failed(RenderFailure::Crashed, "the helper's answer does not read");
    }
    // The reads that brought the head may have brought page bytes too; they stay in the buffer and
    // count towards the length.
    buffer.erase(0, lineEnd + 1);
    if (ReadUntil(socket_, buffer, deadline,
                  [&](const std::string& read) { return read.size() >= head->length; }) != Read::Enough) {
        StopLocked(true);
        return Failed(RenderFailure::Crashed, "the helper's page was cut short");
    }

    RenderResult result;
    result.httpStatus = head->httpStatus;
    result.detail = head->detail;
    switch (head->outcome) {
        case RenderOutcome::Rendered:
            result.page = buffer.substr(0, head->length);
            break;
        case RenderOutcome::TimedOut:
            result.failure = RenderFailure::TimedOut;
            break;
        case RenderOutcome::Crashed:
            result.failure = RenderFailure::Crashed;
            break;
        case RenderOutcome::LoadFailed:
        case RenderOutcome::BadRequest:
            result.failure = RenderFailure::LoadFailed;
            break;
    }
    // Counts answered requests, failed pages included.
    ++pagesRendered_;
    const std::uint64_t memory = GroupMemoryBytes(pid_);
    peakMemory_ = std::max(peakMemory_, memory);
    // Recycles the helper between pages, when no answer is outstanding. With a pagesPerProcess of
    // 50 it ends after the 50th answer, and the next Render starts a new one.
    if (pagesRendered_ >= options_.pagesPerProcess || memory >= options_.memoryMarkBytes) StopLocked(false);
    return result;
}

bool RenderHelper::StartLocked(std::string& detail) {
    // Checked before the fork because a failed exec in the child would show here only as a closed
    // socket, without the reason.
    if (access(options_.program.c_str(), X_OK) != 0) {
        detail = options_.program.string() + ": " + std::strerror(errno);
        return false;
    }
    int ends[2];
    // Close-on-exec keeps both ends out of other programs started from here; the copies dup2 makes
    // in the child lack the flag and survive its exec.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        detail = std::strerror(errno);
        return false;
    }
    const std::string program = options_.program.string();
    std::vector<std::string> arguments{program};
    if (!options_.proxy.empty()) arguments.push_back("--proxy=" + options_.proxy);
    // Built before the fork, since allocating memory in the child of a threaded program may
    // deadlock. The pointers refer into arguments, which must not change after this.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const bool diagnostics = std::getenv("QUILLMERE_DIAGNOSTICS") != nullptr;

    const pid_t child = fork();
    if (child < 0) {
        // Read before the closes, which may overwrite errno.
        detail = std::strerror(errno);
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here to exec.
        setpgid(0, 0);
        dup2(ends[1], STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        if (!diagnostics) {
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        // Leaves without running the exit handlers and stream flushes inherited from the parent.
        _exit(127);
    }
    // Both sides set the group, so it exists before anything is sent or killed.
    setpgid(child, child);
    // While this process held the helper's end open, recv would never report that the helper has
    // closed it.
    close(ends[1]);
    pid_ = child;
    socket_ = ends[0];
    pagesRendered_ = 0;
    ++starts_;
    return true;
}

// Leaves no child unreaped on either path. With kill false the helper gets kQuitWait to end by
// itself, then is killed like the other.
void RenderHelper::StopLocked(bool kill) {
    if (pid_ == 0) return;
    if (!kill) {
        // Closing its input lets the helper end the browser in order.
        shutdown(socket_, SHUT_WR);
        const Clock::time_point until = Clock::now() + kQuitWait;
        while (Clock::now() < until) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                // The browser's children may outlive it by a moment.
                ::kill(-pid_, SIGKILL);
                close(socket_);
                pid_ = 0;
                socket_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ::kill(-pid_, SIGKILL);
    // Blocks only briefly, as the group has just been sent SIGKILL.
    waitpid(pid_, nullptr, 0);
    close(socket_);
    pid_ = 0;
    socket_ = -1;
}

// Waits for a page in progress, because Render holds the lock until its answer is complete.
void RenderHelper::Stop() {
    std::unique_lock lock(mutex_);
    StopLocked(false);
}

std::uint64_t RenderHelper::MemoryBytes() const {
    std::unique_lock lock(mutex_);
    return GroupMemoryBytes(pid_);
}

// The highest figure measured after an answered page, kept across helper restarts.
std::uint64_t RenderHelper::PeakMemoryBytes() const {
    std::unique_lock lock(mutex_);
    return peakMemory_;
}

pid_t RenderHelper::ProcessId() const {
    std::unique_lock lock(mutex_);
    return pid_;
}

int RenderHelper::Starts() const {
    std::unique_lock lock(mutex_);
    return starts_;
}

}  // namespace rendering
