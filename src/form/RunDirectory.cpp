/*
 * Finds the program's folder through the /proc/self/exe link, or takes the current directory when
 * that cannot be read.
 */
#include "form/RunDirectory.h"

#include <filesystem>
#include <system_error>

namespace form {

std::string RunDirectory() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path(error).string();
    return program.parent_path().string();
}

}  // namespace form
