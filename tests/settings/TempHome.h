#pragma once
// Every settings test runs in a fresh temporary HOME, so the user's real settings are never touched.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace settings::testing {

class TempHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* home = std::getenv("HOME")) savedHome_ = home;
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        UseHome(root_ / "home");
        std::filesystem::create_directories(root_ / "files");
    }

    void TearDown() override {
        if (savedHome_) {
            ::setenv("HOME", savedHome_->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    void UseHome(const std::filesystem::path& home) {
        std::filesystem::create_directories(home);
        ::setenv("HOME", home.c_str(), 1);
    }

    // A path of a file in a scratch folder, as the program text a caller passes (ASCII here).
    std::string FilePath(const std::string& name) const { return (root_ / "files" / name).string(); }

    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    static unsigned Mode(const std::filesystem::path& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 07777;
    }

    std::filesystem::path root_;

private:
    std::optional<std::string> savedHome_;
};

}  // namespace settings::testing
