#pragma once
// The memory a started program holds: its own resident set and, since a web view runs in helper
// processes, the proportional set of it and every process below it.

#include <sys/types.h>

#include <vector>

namespace startupbench {

struct TreeMemory {
    double mainResidentMiB = 0;
    // Each shared page counted once over all processes, split between those that map it.
    double treeProportionalMiB = 0;
    int processes = 0;
};

// `root` and every process whose parent chain leads to it, `root` first.
std::vector<pid_t> ProcessTree(pid_t root);
TreeMemory MemoryOfTree(pid_t root);

}  // namespace startupbench
