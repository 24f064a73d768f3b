#pragma once
// Every settings test runs in a fresh temporary HOME, so the user's real settings are never touched.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/TemporaryHome.h"

namespace settings::testing {

class TempHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.Create("quillmere-settings"));
        root_ = home_.Root();
        std::filesystem::create_directories(root_ / "files");
    }

    void UseHome(const std::filesystem::path& home) { home_.UseHome(home); }

    // A path of a file in a scratch folder, as the program text a caller passes (ASCII here).
    std::string FilePath(const std::string& name) const { return (root_ / "files" / name).string(); }

    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        test_support::WriteBytes(path, bytes);
    }

    static std::string ReadBytes(const std::filesystem::path& path) { return test_support::ReadBytes(path); }

    static unsigned Mode(const std::filesystem::path& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 07777;
    }

    std::filesystem::path root_;

private:
    test_support::TemporaryHome home_;
};

}  // namespace settings::testing
