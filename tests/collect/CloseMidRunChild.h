#pragma once
// The program whose window is closed during a run, played by the test binary in a child process:
//   collect_tests --close-window-mid-run <run directory> <blog address> <list page address>
// It starts the window, reads the list, publishes every row and closes the window as soon as the
// first log line appears, then ends as the program does after its message loop.

#include <string_view>

namespace collecttest {

inline constexpr std::string_view kCloseMidRunFlag = "--close-window-mid-run";

// Never returns: the process ends with the status of the message loop.
[[noreturn]] int RunCloseMidRunChild(int argc, char** argv);

}  // namespace collecttest
