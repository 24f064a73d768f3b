#pragma once
// Waiting for a child process the test started, with a deadline: a child that hangs is killed, so a
// test that checks whether the program ends never hangs itself.

#include <sys/types.h>

#include <chrono>
#include <optional>

namespace testsupport {

// The child's wait status once it ended within `limit`; nullopt when it did not (it is then killed
// and reaped).
std::optional<int> WaitForChild(pid_t child, std::chrono::milliseconds limit);

}  // namespace testsupport
