/*
 * Finds the folder of the running program through /proc/self/exe, unless a folder was set, which
 * wins until it is set to empty.
 */
#include "form/RunDirectory.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace form {
namespace {
std::mutex folderMutex;
std::string overriddenFolder;  // guarded by folderMutex
}  // namespace

std::string RunDirectory() {
    {
        std::lock_guard lock(folderMutex);
        if (!overriddenFolder.empty()) return overriddenFolder;
    }
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link can't be read the current folder is used, or an empty string if that fails
    // too.
    if (error) return std::filesystem::current_path(error).string();
    return program.parent_path().string();
}

void SetRunDirectoryForTesting(std::string folder) {
    std::lock_guard lock(folderMutex);
    overriddenFolder = std::move(folder);
}

}  // namespace form
