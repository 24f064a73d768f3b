/*
 * Checks how folders are found, created and named, inside a temporary home. CreateFolderTree
 * reports whether the folder is there afterwards, so an existing one counts as success.
 */
#include <string>

#include "TempHome.h"
#include "settings/Folders.h"

namespace settings {
namespace {

class FoldersTest : public testing::TempHomeTest {};

TEST_F(FoldersTest, CreatesEveryMissingFolderOfATree) {
    std::string deep = FilePath("a/b/c");
    EXPECT_FALSE(FolderExists(deep));
    EXPECT_TRUE(CreateFolderTree(deep));
    EXPECT_TRUE(FolderExists(deep));
    EXPECT_TRUE(CreateFolderTree(deep + "/"));  // an existing folder, with a trailing separator
    EXPECT_FALSE(FolderExists(""));
    EXPECT_FALSE(CreateFolderTree(""));
}

// A plain file blocks the way both as the folder asked for and as a parent of it.
TEST_F(FoldersTest, FileIsNoFolder) {
    std::string file = FilePath("plain");
    WriteBytes(file, "x");
    EXPECT_FALSE(FolderExists(file));
    EXPECT_FALSE(CreateFolderTree(file));
    EXPECT_FALSE(CreateFolderTree(file + "/below"));
}

TEST_F(FoldersTest, FolderNamesAreProgramText) {
    // 规则 in cp936; on disk the folder carries its UTF-8 name.
    std::string folder = FilePath("\xB9\xE6\xD4\xF2");
    EXPECT_TRUE(CreateFolderTree(folder));
    // Looks at the disk directly, since FolderExists would agree with CreateFolderTree even if
    // both left out the conversion to UTF-8.
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "files" / "\xE8\xA7\x84\xE5\x88\x99"));
    EXPECT_TRUE(FolderExists(folder));
}

TEST_F(FoldersTest, ConfigurationFolderIsMadeOnFirstUse) {
    auto expected = root_ / "home" / ".local" / "share" / "Quillmere" / "configurations";
    EXPECT_FALSE(std::filesystem::exists(expected));
    EXPECT_EQ(ConfigurationFolder(), expected.string());
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    // A bare name lands in the configuration folder, a name with a separator is taken as it is,
    // and an empty name stays empty.
    EXPECT_EQ(ResolveSettingsPath("name", false), expected / "name");
    EXPECT_EQ(ResolveSettingsPath("dir/name", false), std::filesystem::path("dir/name"));
    EXPECT_TRUE(ResolveSettingsPath("", false).empty());
}

}  // namespace
}  // namespace settings
