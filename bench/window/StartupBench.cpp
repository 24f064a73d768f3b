// Start-up of the program beside a bare web view window, on the X display in DISPLAY: from the start
// of the process until its window is mapped and painted, and the memory its processes hold after a
// few idle seconds. The two are started in turn, each from a folder and a home of its own, after one
// start each that is not counted (the first start makes the program's files).
//
//   xvfb-run -a build/bench/window/bench_startup [--runs=N] [--idle=SECONDS] [--program=PATH]
//                                                [--bare=PATH] [--screens=FOLDER]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ProcessMemory.h"
#include "XcbWindowWatch.h"

namespace startupbench {
namespace {

using Clock = XcbWindowWatch::Clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// One start's result. The painted time and the idle memory are filled in only when `shown` is
// true; the mapped time may be set without it, for a window that came but was not painted in time.
struct Start {
    bool shown = false;
    double mappedMs = 0;
    double paintedMs = 0;
    TreeMemory idle;
};

// One of the two programs compared. Prepare fills in both folders before the first Launch, and
// `starts` holds the counted starts only.
struct Subject {
    std::string name;
    std::filesystem::path program;
    // A copy of the program's folder, so that the files it makes there stay out of the build.
    std::filesystem::path folder = {};
    std::filesystem::path home = {};
    std::vector<Start> starts = {};
};

// Returns the child's id to the parent, or -1 when fork fails. The parent is not told of a failed
// chdir or exec: the child just exits with 127, no window comes, and StartOnce waits until its
// deadline.
pid_t Launch(const Subject& subject) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::setpgid(0, 0);
    ::setenv("HOME", subject.home.c_str(), 1);
    // These take precedence over the folders derived from HOME, so left set they would lead the
    // program back to the caller's own files.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        ::unsetenv(name);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (::chdir(subject.home.c_str()) != 0) ::_exit(127);
    // Appended to, so all starts of one subject share a log. It lies in the scratch folder and
    // goes with it when main ends.
    const std::string log = (subject.home / "output.log").string();
    if (std::FILE* out = std::freopen(log.c_str(), "a", stdout)) ::dup2(::fileno(out), STDERR_FILENO);
    // Prepare copies the contents of the program's folder, so the program sits directly in the
    // copy: /opt/app/prog runs as <folder>/prog.
    const std::string program = (subject.folder / subject.program.filename()).string();
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

// Ends the started process and its helpers: the group it leads, then any helper that left the group.
void Stop(pid_t child) {
    // Listed before the signal: once the child is gone its helpers get another parent and can no
    // longer be found below it.
    const std::vector<pid_t> tree = ProcessTree(child);
    ::kill(-child, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    // 0 means the child still runs. The call that sees its end also reaps it, so the loop needs no
    // further wait unless the five seconds run out.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(-child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (const pid_t helper : tree)
        if (helper != child) ::kill(helper, SIGKILL);
}

// Runs one start from launch to end. A start without a painted window comes back with `shown`
// false, and the child is stopped in that case too, so that it does not run on into the next
// start.
Start StartOnce(XcbWindowWatch& watch, const Subject& subject, std::chrono::seconds idle,
                const std::string& screenshot) {
    Start start;
    // Comes before the clock is read, so that fetching the whole screen does not count as start-up
    // time. It also drops window events left over from the start before.
    watch.TakeScreen();
    const auto began = Clock::now();
    // The child would otherwise write out what this process has not yet written.
    std::fflush(stdout);
    const pid_t child = Launch(subject);
    if (child < 0) return start;
    const auto deadline = began + std::chrono::seconds(60);
    // Gone serves as the initial value to enter the loop. When a window vanishes before it is
    // painted, the loop waits for the next one under the same deadline, so replacements do not
    // extend the 60 seconds.
    XcbWindowWatch::Paint paint = XcbWindowWatch::Paint::Gone;
    while (paint == XcbWindowWatch::Paint::Gone) {
        const xcb_window_t window = watch.WaitForMappedWindow(deadline);
        if (!window) break;
        // The first window the user sees, even when a later one replaces it.
        if (start.mappedMs == 0) start.mappedMs = Milliseconds(Clock::now() - began).count();
        paint = watch.WaitForPainted(window, deadline);
    }
    if (paint == XcbWindowWatch::Paint::Painted) {
        // Taken before the screenshot, whose writing would otherwise be added to the time.
        start.paintedMs = Milliseconds(Clock::now() - began).count();
        start.shown = true;
        // What counted as shown, and what stands after the idle seconds, to look at.
        if (!screenshot.empty()) watch.SaveScreen(screenshot + ".ppm");
        std::this_thread::sleep_for(idle);
        // Has to come before Stop, while the processes still have entries in /proc.
        start.idle = MemoryOfTree(child);
        if (!screenshot.empty()) watch.SaveScreen(screenshot + "-idle.ppm");
    }
    Stop(child);
    return start;
}

// Takes its own copy because it sorts. An even count gives the mean of the middle two: 1, 2, 3, 10
// gives 2.5.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Figures {
    double median = 0, low = 0, high = 0;
};

// Applies `read` to each start that showed a window and condenses the values. Starts that failed
// are left out, as their zeros would pull the figures down; with none left all figures are 0,
// which main checks before it divides.
template <typename Read>
Figures Summary(const Subject& subject, Read read) {
    std::vector<double> values;
    for (const Start& start : subject.starts)
        if (start.shown) values.push_back(read(start));
    if (values.empty()) return {};
    return {Median(values), *std::min_element(values.begin(), values.end()),
            *std::max_element(values.begin(), values.end())};
}

void PrintSummary(const Subject& subject) {
    const Figures mapped = Summary(subject, [](const Start& s) { return s.mappedMs; });
    const Figures painted = Summary(subject, [](const Start& s) { return s.paintedMs; });
    const Figures resident = Summary(subject, [](const Start& s) { return s.idle.mainResidentMiB; });
    const Figures proportional = Summary(subject, [](const Start& s) { return s.idle.treeProportionalMiB; });
    std::printf(
        "%-22s mapped %7.1f ms (%.1f–%.1f), painted %7.1f ms (%.1f–%.1f), idle RSS %6.1f MiB "
        "(%.1f–%.1f), all processes PSS %6.1f MiB (%.1f–%.1f)\n",
        subject.name.c_str(), mapped.median, mapped.low, mapped.high, painted.median, painted.low,
        painted.high, resident.median, resident.low, resident.high, proportional.median, proportional.low,
        proportional.high);
}

// Finds "name=value" and returns the value; the first match wins. The check for '=' right after
// the name keeps "--runsx=5" from counting as "--runs".
std::string Option(int argc, char** argv, std::string_view name, std::string fallback) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(name) && argument.size() > name.size() && argument[name.size()] == '=')
            return std::string(argument.substr(name.size() + 1));
    }
    return fallback;
}

// Sets the subject's two folders and fills the first with a copy of everything beside the program,
// which may need those files to run. Returns false when the copy fails.
bool Prepare(Subject& subject, const std::filesystem::path& scratch) {
    std::error_code error;
    subject.folder = scratch / (subject.name + "-folder");
    subject.home = scratch / (subject.name + "-home");
    std::filesystem::create_directories(subject.home, error);
    std::filesystem::copy(subject.program.parent_path(), subject.folder,
                          std::filesystem::copy_options::recursive, error);
    if (error) std::fprintf(stderr, "cannot copy %s: %s\n", subject.program.c_str(), error.message().c_str());
    return !error;
}

}  // namespace
}  // namespace startupbench

int main(int argc, char** argv) {
    using namespace startupbench;
    // Ends with 0, like a finished run. Status 1 is kept for a scratch folder that cannot be made
    // or a program folder that cannot be copied.
    if (!std::getenv("DISPLAY")) {
        std::puts("bench_startup: no X display in DISPLAY, nothing measured (run it under xvfb-run -a)");
        return 0;
    }
    XcbWindowWatch watch;
    if (!watch.Connected()) {
        std::puts("bench_startup: the X display in DISPLAY does not answer, nothing measured");
        return 0;
    }
    // atoi gives 0 for text that is no number, so the lower bounds turn "--runs=abc" into one run
    // and "--idle=-3" into no wait.
    const int runs = std::max(1, std::atoi(Option(argc, argv, "--runs", "5").c_str()));
    const std::chrono::seconds idle(std::max(0, std::atoi(Option(argc, argv, "--idle", "3").c_str())));
    const std::string screens = Option(argc, argv, "--screens", "");
    // An array rather than a pointer to a literal, since mkdtemp writes the chosen name over the
    // X's.
    char scratchName[] = "/tmp/quillmere-bench-startup-XXXXXX";
    if (!::mkdtemp(scratchName)) return 1;
    const std::filesystem::path scratch = scratchName;
    std::vector<Subject> subjects = {
        {.name = "quillmere", .program = Option(argc, argv, "--program", QUILLMERE_PROGRAM)},
        {.name = "bare-webengine-window", .program = Option(argc, argv, "--bare", QUILLMERE_BARE_WINDOW)}};
    bool ready = true;
    // Prepare stands left of && so that it runs for the second subject even when the first failed,
    // and both errors get printed.
    for (Subject& subject : subjects) ready = Prepare(subject, scratch) && ready;
    if (ready) {
        // The result is dropped and so stays out of the summaries, but folder and home are kept:
        // the counted starts find the files made here.
        for (Subject& subject : subjects) StartOnce(watch, subject, std::chrono::seconds(0), {});
        for (int run = 0; run < runs; ++run) {
            // Alternating the subjects within a run spreads a slow change in the machine's load
            // over both.
            for (Subject& subject : subjects) {
                // File names count from 0 and the printed lines from 1: "quillmere-0.ppm" belongs
                // to run 1. The screens folder must already exist, as nothing here creates it.
                const std::string shot = screens.empty()
                                             ? std::string()
                                             : screens + "/" + subject.name + "-" + std::to_string(run);
                const Start start = StartOnce(watch, subject, idle, shot);
                subject.starts.push_back(start);
                if (!start.shown)
                    std::printf("%-22s run %d: no window shown within 60 s\n", subject.name.c_str(), run + 1);
                else
                    std::printf(
                        "%-22s run %d: mapped %.1f ms, painted %.1f ms, idle RSS %.1f MiB, "
                        "PSS of %d processes %.1f MiB\n",
                        subject.name.c_str(), run + 1, start.mappedMs, start.paintedMs,
                        start.idle.mainResidentMiB, start.idle.processes, start.idle.treeProportionalMiB);
            }
        }
        for (const Subject& subject : subjects) PrintSummary(subject);
        // Index 0 is the program and 1 the bare window, by the order in which `subjects` was
        // filled.
        const Figures own = Summary(subjects[0], [](const Start& s) { return s.paintedMs; });
        const Figures bare = Summary(subjects[1], [](const Start& s) { return s.paintedMs; });
        const Figures ownMemory =
            Summary(subjects[0], [](const Start& s) { return s.idle.treeProportionalMiB; });
        const Figures bareMemory =
            Summary(subjects[1], [](const Start& s) { return s.idle.treeProportionalMiB; });
        // A median of 0 means no start was shown or no memory was read, and then there is no
        // ratio. Medians of 900 ms and 600 ms print as 1.50.
        if (bare.median > 0 && bareMemory.median > 0)
            std::printf("x_bare_window: shown %.2f, idle memory (all processes) %.2f\n",
                        own.median / bare.median, ownMemory.median / bareMemory.median);
    }
    std::error_code error;
    // The error code overload keeps a file that cannot be removed from ending the benchmark with
    // an exception.
    std::filesystem::remove_all(scratch, error);
    return ready ? 0 : 1;
}
