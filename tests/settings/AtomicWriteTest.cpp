// A write that fails at any step leaves the old file whole and nothing else behind.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "TempHome.h"
#include "settings/AtomicFile.h"
#include "settings/SettingsEdit.h"
#include "settings/SettingsFile.h"
#include "support/FailingFiles.h"

namespace settings {
namespace {

using test_support::FailingFiles;
using test_support::ReplaceStep;

class AtomicWriteTest : public testing::TempHomeTest, public ::testing::WithParamInterface<ReplaceStep> {
protected:
    // Every file of the folder: nothing may stay beside a written file.
    std::size_t FilesIn(const std::filesystem::path& folder) {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
        return count;
    }

    // As WriteValue writes, through the given file system.
    static bool WriteThrough(const FileSystem& files, const std::string& file, const std::string& value) {
        SettingsEdit edit(file, files);
        return edit.Set("s", "k", value) && edit.Commit();
    }
};

// Each case runs with an unnamed temporary file and with a named one, as where the file system has
// no unnamed files.
TEST_P(AtomicWriteTest, FailedStepKeepsOldFileWhole) {
    for (bool unnamed : {true, false}) {
        std::string file = FilePath("rule.ini");
        const std::string before = "[s]\r\nk=old\r\nother=1\r\n";
        WriteBytes(file, before);
        EXPECT_FALSE(WriteThrough(FailingFiles(GetParam(), unnamed), file, std::string(4096, 'n')));
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_EQ(FilesIn(root_ / "files"), 1u);  // no temporary file left beside it

        EXPECT_TRUE(WriteThrough(FailingFiles(std::nullopt, unnamed), file, "new"));
        EXPECT_EQ(ReadValue(file, "s", "k"), "new");
        EXPECT_EQ(FilesIn(root_ / "files"), 1u);
    }
}

TEST_P(AtomicWriteTest, FailedStepCreatesNoFile) {
    for (bool unnamed : {true, false}) {
        std::string file = FilePath("fresh.ini");
        EXPECT_FALSE(WriteThrough(FailingFiles(GetParam(), unnamed), file, "v"));
        EXPECT_FALSE(ReplaceFileAtomically(file, "[s]\r\nk=v\r\n", FailingFiles(GetParam(), unnamed)));
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(FilesIn(root_ / "files"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, AtomicWriteTest,
                         ::testing::Values(ReplaceStep::CreateTemporary, ReplaceStep::Write,
                                           ReplaceStep::Flush, ReplaceStep::Rename));

class ReplaceFileTest : public testing::TempHomeTest {};

TEST_F(ReplaceFileTest, KeepsPermissionBitsOfTheOldFile) {
    std::string file = FilePath("private.ini");
    WriteBytes(file, "[s]\r\nk=1\r\n");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(WriteValue(file, "s", "k", "2"));
    EXPECT_EQ(Mode(file), 0640u);
}

TEST_F(ReplaceFileTest, NewFileFollowsTheUmask) {
    mode_t saved = ::umask(027);
    bool written = WriteValue(FilePath("new.ini"), "s", "k", "v");
    ::umask(saved);
    ASSERT_TRUE(written);
    EXPECT_EQ(Mode(FilePath("new.ini")), 0640u);
}

TEST_F(ReplaceFileTest, FileWithoutWriteAccessIsLeftAlone) {
    std::string file = FilePath("readonly.ini");
    WriteBytes(file, "[s]\r\nk=1\r\n");
    ::chmod(file.c_str(), 0444);
    // The folder lets anyone replace the file by renaming; only its own bits say no. Root may write
    // any file, so under root the write is tried as the user nobody.
    ::chmod(root_.c_str(), 0755);
    ::chmod((root_ / "files").c_str(), 0777);
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
            std::_Exit(WriteValue(file, "s", "k", "2") ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(file), "[s]\r\nk=1\r\n");
}

TEST_F(ReplaceFileTest, SymbolicLinkStaysALinkAndItsTargetChanges) {
    std::string target = FilePath("target.ini");
    std::string link = FilePath("link.ini");
    WriteBytes(target, "[s]\r\nk=1\r\n");
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(WriteValue(link, "s", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "[s]\r\nk=2\r\n");
}

TEST_F(ReplaceFileTest, UnreadablePathsAreNeitherReadNorReplaced) {
    std::string folderAsFile = FilePath("folder.ini");
    std::filesystem::create_directory(folderAsFile);
    EXPECT_EQ(ReadValue(folderAsFile, "s", "k"), "");
    EXPECT_FALSE(WriteValue(folderAsFile, "s", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(folderAsFile));

    // A pipe would block a reader for ever.
    std::string pipe = FilePath("pipe.ini");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(ReadValue(pipe, "s", "k"), "");
    EXPECT_FALSE(WriteValue(pipe, "s", "k", "v"));

    // A file in a folder that does not exist: the folder is not made for it.
    std::string inMissingFolder = FilePath("missing/rule.ini");
    EXPECT_FALSE(WriteValue(inMissingFolder, "s", "k", "v"));
    EXPECT_FALSE(std::filesystem::exists(FilePath("missing")));
}

TEST_F(ReplaceFileTest, TemporariesLeftByEarlierInterruptedWritesGoAtTheNextReplacement) {
    std::string file = FilePath("rule.ini");
    WriteBytes(file, "[s]\r\nk=1\r\n");
    // What an interrupted replacement of an earlier version left, and files that only look alike.
    const std::string leftovers[] = {".quillmere-a1b2c3d4e5.tmp", ".quillmere-zz99zz99zz.tmp"};
    const std::string others[] = {".quillmere-A1B2C3D4E5.tmp", "quillmere-a1b2c3d4e5.tmp",
                                  ".quillmere-abc.tmp", "notes.tmp"};
    for (const std::string& name : leftovers) WriteBytes(FilePath(name), "old");
    for (const std::string& name : others) WriteBytes(FilePath(name), "mine");
    ASSERT_TRUE(WriteValue(file, "s", "k", "2"));
    for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(FilePath(name))) << name;
    for (const std::string& name : others) EXPECT_EQ(ReadBytes(FilePath(name)), "mine") << name;
}

}  // namespace
}  // namespace settings
