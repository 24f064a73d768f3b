#pragma once
// The program's end of quillmere-render: starts the helper on first use in a process group of its
// own, sends it one request at a time and waits for the answer with a deadline. A helper that does
// not answer in time, or whose answer does not read, is ended with its whole group (the browser's
// own processes included) and started again for the next page; so is one that has rendered its
// number of pages or has grown past its memory mark, since a long-lived browser only grows.

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "rendering/RenderProtocol.h"

namespace rendering {

struct HelperOptions {
    std::filesystem::path program{};  // empty: HelperProgram()
    std::string proxy{};              // "scheme://host:port" for every page of the helper; empty: direct
    int pagesPerProcess = 200;
    std::uint64_t memoryMarkBytes = 1536ull << 20;
    // Beyond a page's own time limit: the browser's start and the answer's way back.
    int graceMs = 10000;
};

enum class RenderFailure {
    None,
    TimedOut,    // the page's time limit passed, or the helper did not answer within it
    Crashed,     // the page's renderer or the helper itself ended
    LoadFailed,  // `httpStatus` when the server answered with an error
    NoHelper,    // the helper could not be started
    Busy,        // asked again while a page of this helper is still on its way (window events)
};

struct RenderResult {
    RenderFailure failure = RenderFailure::None;
    int httpStatus = 0;
    std::string page{};    // the rendered document's outerHTML, UTF-8
    std::string detail{};  // the engine's or the system's words, for diagnostics
};

// quillmere-render beside the running program, or where QUILLMERE_RENDER_HELPER names.
std::filesystem::path HelperProgram();

class RenderHelper {
public:
    explicit RenderHelper(HelperOptions options = {});
    ~RenderHelper();
    RenderHelper(const RenderHelper&) = delete;
    RenderHelper& operator=(const RenderHelper&) = delete;

    // Safe from any thread; one page at a time. On the window thread, window events are served
    // while the page renders.
    RenderResult Render(const RenderRequest& request);

    // The resident memory of the helper's group now (0 when none runs); the most it reached.
    std::uint64_t MemoryBytes() const;
    std::uint64_t PeakMemoryBytes() const;
    // The helper's process id; 0 when none runs. How many times one was started.
    pid_t ProcessId() const;
    int Starts() const;

    void Stop();

private:
    bool StartLocked(std::string& detail);
    void StopLocked(bool kill);
    RenderResult RenderLocked(const RenderRequest& request);

    HelperOptions options_;
    std::atomic<std::thread::id> owner_{};  // the thread rendering a page now
    mutable std::mutex mutex_;              // guards everything below
    pid_t pid_ = 0;
    int socket_ = -1;
    int pagesRendered_ = 0;
    int starts_ = 0;
    std::uint64_t peakMemory_ = 0;
};

// The resident memory of every process in the group `group`.
std::uint64_t GroupMemoryBytes(pid_t group);

}  // namespace rendering
