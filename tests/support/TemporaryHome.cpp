/*
 * Makes a uniquely named temporary folder, points HOME into it and undoes both on destruction; two
 * helpers read and write whole files as raw bytes. HOME belongs to the whole process, so objects
 * that overlap must be destroyed in reverse order of their creation.
 */
#include "support/TemporaryHome.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace test_support {

TemporaryHome::~TemporaryHome() {
    if (homeChanged_) {
        if (savedHome_) {
            ::setenv("HOME", savedHome_->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
    }
    std::error_code ignored;
    // The error_code overload reports a failure instead of throwing out of the destructor. An
    // empty root_ means that no folder was made.
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
}

bool TemporaryHome::Create(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the name it chose over the X's, so pattern holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    root_ = pattern;
    UseHome(root_ / "home");
    return true;
}

void TemporaryHome::UseHome(const std::filesystem::path& home) {
    // Only the first call saves HOME; a later one would save the temporary value. An empty
    // savedHome_ records that HOME was unset, and the destructor then unsets it again.
    if (!homeChanged_) {
        if (const char* saved = std::getenv("HOME")) savedHome_ = saved;
        homeChanged_ = true;
    }
    std::filesystem::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test_support
