/*
 * Reads memory figures out of /proc. ProcessTree scans the numeric names there once per call,
 * files each process under its parent's id and then walks down from the root. MemoryOfTree adds up
 * the proportional set over that list and takes the resident set from the root alone. A file that
 * cannot be opened, or that lacks the field, adds 0, so a process that ended after the scan drops
 * out of the sum.
 */
#include "ProcessMemory.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

namespace startupbench {
namespace {

// The parent's id from /proc/<pid>/stat; the name before it may hold spaces and parentheses.
pid_t ParentOf(const std::filesystem::path& process) {
    std::ifstream stat(process / "stat");
    std::string line;
    std::getline(stat, line);
    const size_t nameEnd = line.rfind(')');
    // A file that could not be read leaves the line empty and gives -1. In "7 (a) b) S 42" the
    // last parenthesis is at 7, so the parent's id starts at 11.
    if (nameEnd == std::string::npos || nameEnd + 4 >= line.size()) return -1;
    // ") S 1234 ..." : the state, then the parent.
    return static_cast<pid_t>(std::stol(line.substr(nameEnd + 4)));
}

// A "Name:   123 kB" line of a /proc file, in MiB.
double FieldMiB(const std::filesystem::path& file, std::string_view field) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024.0;
    }
    return 0;
}

}  // namespace

std::vector<pid_t> ProcessTree(pid_t root) {
    std::multimap<pid_t, pid_t> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        try {
            children.emplace(ParentOf(entry.path()), static_cast<pid_t>(std::stol(name)));
        } catch (const std::exception&) {
            // Gone while being read.
        }
    }
    std::vector<pid_t> tree{root};
    // Goes by index because push_back may move the vector's storage; each child appended here is
    // visited later for children of its own.
    for (size_t next = 0; next < tree.size(); ++next) {
        const auto [first, last] = children.equal_range(tree[next]);
        for (auto child = first; child != last; ++child) tree.push_back(child->second);
    }
    return tree;
}

TreeMemory MemoryOfTree(pid_t root) {
    TreeMemory memory;
    const std::filesystem::path proc("/proc");
    memory.mainResidentMiB = FieldMiB(proc / std::to_string(root) / "status", "VmRSS:");
    for (const pid_t process : ProcessTree(root)) {
        memory.treeProportionalMiB += FieldMiB(proc / std::to_string(process) / "smaps_rollup", "Pss:");
        ++memory.processes;
    }
    return memory;
}

}  // namespace startupbench
