#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "form/DataDirectory.h"
#include "support/TemporaryHome.h"

namespace form {
namespace {

// XDG_DATA_HOME as the test sets it, given back afterwards.
class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.Create("quillmere-data-directory"));
        if (const char* value = std::getenv("XDG_DATA_HOME")) saved_ = value;
        ::unsetenv("XDG_DATA_HOME");
    }
    void TearDown() override {
        if (saved_)
            ::setenv("XDG_DATA_HOME", saved_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::path Home() const { return home_.Root() / "home"; }

    test_support::TemporaryHome home_;
    std::optional<std::string> saved_;
};

TEST_F(DataDirectoryTest, AWritableProgramFolderKeepsTheFilesBesideTheProgram) {
    const std::filesystem::path portable = home_.Root() / "portable";
    std::filesystem::create_directories(portable);
    const ProgramFolders folders = FoldersOfProgramIn(portable);
    EXPECT_EQ(folders.run, portable);
    EXPECT_EQ(folders.data, portable);
    // The probe that found it writable leaves nothing behind.
    EXPECT_TRUE(std::filesystem::is_empty(portable));
    EXPECT_FALSE(std::filesystem::exists(Home() / ".local"));
}

// A folder no one can create files in, root included: what an installed program's folder is to
// its user.
constexpr const char* kUnwritableFolder = "/proc";

TEST_F(DataDirectoryTest, AProgramFolderTheUserMayNotWriteSendsTheFilesToTheUsersDataFolder) {
    const std::filesystem::path expected = Home() / ".local" / "share" / "Quillmere";
    const ProgramFolders folders = FoldersOfProgramIn(kUnwritableFolder);
    EXPECT_EQ(folders.run, kUnwritableFolder);
    EXPECT_EQ(folders.data, expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
}

TEST_F(DataDirectoryTest, TheUsersDataFolderFollowsAnAbsoluteXdgDataHome) {
    const std::filesystem::path dataHome = home_.Root() / "xdg";
    struct Case {
        const char* value;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {dataHome.c_str(), dataHome / "Quillmere"},
        {"", Home() / ".local/share/Quillmere"},
        {"relative/data", Home() / ".local/share/Quillmere"},
    };
    for (const Case& c : cases) {
        ::setenv("XDG_DATA_HOME", c.value, 1);
        EXPECT_EQ(UserDataFolder(), c.expected.string()) << c.value;
        EXPECT_EQ(FoldersOfProgramIn(kUnwritableFolder).data, c.expected) << c.value;
    }
}

}  // namespace
}  // namespace form
