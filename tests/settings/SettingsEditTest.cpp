// Many values with one replacement, and writers of one file taking turns: a writer that cannot have
// the lock in time fails as a failed write does, and two processes writing at once lose no key.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "TempHome.h"
#include "settings/AtomicFile.h"
#include "settings/FileLock.h"
#include "settings/SettingsEdit.h"
#include "settings/SettingsFile.h"

namespace settings {
namespace {

// Checks when a settings file is replaced and who may replace it. The tests put known bytes in
// place, edit them through SettingsEdit or WriteValue, then look at the raw bytes and, where it
// matters that no replacement took place, at the inode number. An edit gathers its values in
// memory until Commit, and the last two tests cover writers that compete for one file, first
// within a process and then between two.
class SettingsEditTest : public testing::TempHomeTest {
protected:
    static ino_t InodeOf(const std::string& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        // A replacement brings a new file and so another inode, which makes an equal number a sign
        // that the file was left alone even where the bytes would be the same.
        return info.st_ino;
    }
};

TEST_F(SettingsEditTest, ManyValuesAreWrittenByOneReplacement) {
    std::string file = FilePath("rule.ini");
    WriteBytes(file, "; kept\r\n[s]\r\na=old\r\n");
    ino_t before = InodeOf(file);
    {
        SettingsEdit edit(file);
        ASSERT_TRUE(edit.IsOpen());
        EXPECT_TRUE(edit.Set("s", "a", "1"));
        EXPECT_TRUE(edit.Set("s", "b", "2"));
        EXPECT_TRUE(edit.Set("t", "c", "3"));
        // A refused Set must not spoil the edit: the commit still succeeds, and neither "4" nor
        // "5" turns up in the file.
        EXPECT_FALSE(edit.Set("", "d", "4"));
        EXPECT_FALSE(edit.Set("s", " ", "5"));
        // Nothing reaches the file before the commit.
        EXPECT_EQ(ReadBytes(file), "; kept\r\n[s]\r\na=old\r\n");
        EXPECT_EQ(InodeOf(file), before);
        EXPECT_TRUE(edit.Commit());
    }
    EXPECT_EQ(ReadBytes(file), "; kept\r\n[s]\r\na=1\r\nb=2\r\n[t]\r\nc=3\r\n");
}

TEST_F(SettingsEditTest, AnEditThatChangesNothingLeavesTheFileAlone) {
    std::string file = FilePath("rule.ini");
    WriteBytes(file, "[s]\r\na=1\r\n");
    ino_t before = InodeOf(file);
    SettingsEdit edit(file);
    EXPECT_TRUE(edit.Set("s", "a", "1"));
    EXPECT_TRUE(edit.Commit());
    EXPECT_EQ(InodeOf(file), before);
}

TEST_F(SettingsEditTest, AnEditThatCannotOpenWritesNothing) {
    std::string folderAsFile = FilePath("folder.ini");
    std::filesystem::create_directory(folderAsFile);
    // Three ways to fail: a name that is empty once trimmed, a parent folder that does not exist,
    // and a path that is a folder.
    for (const std::string& name : {std::string(" "), FilePath("missing/x.ini"), folderAsFile}) {
        SettingsEdit edit(name);
        EXPECT_FALSE(edit.IsOpen()) << name;
        EXPECT_FALSE(edit.Set("s", "a", "1"));
        EXPECT_FALSE(edit.Commit());
    }
    // An edit left without commit writes nothing either.
    { SettingsEdit(FilePath("never.ini")).Set("s", "a", "1"); }
    EXPECT_FALSE(std::filesystem::exists(FilePath("never.ini")));
}

TEST_F(SettingsEditTest, AWriterThatCannotHaveTheLockInTimeFailsAndChangesNothing) {
    std::string file = FilePath("rule.ini");
    WriteBytes(file, "[s]\r\na=1\r\n");
    auto start = std::chrono::steady_clock::now();
    {
        // The lock has to shut out a second holder even in the same process. It is released at the
        // closing brace, which lets the later write succeed.
        FileLock held(file);
        ASSERT_TRUE(held.IsHeld());
        EXPECT_FALSE(WriteValue(file, "s", "a", "2"));
    }
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The write must keep trying for the whole wait, give or take 0.1 seconds, instead of giving
    // up at once.
    EXPECT_GE(waited, kLockWaitMilliseconds / 1000.0 - 0.1);
    EXPECT_LT(waited, kLockWaitMilliseconds / 1000.0 + 5);
    EXPECT_EQ(ReadBytes(file), "[s]\r\na=1\r\n");
    EXPECT_TRUE(WriteValue(file, "s", "a", "2"));
    EXPECT_EQ(ReadValue(file, "s", "a"), "2");
}

// Two processes each write 150 keys of their own, one write at a time, into one file at once.
TEST_F(SettingsEditTest, TwoProcessesWritingOneFileLoseNoKey) {
    std::string file = FilePath("shared.ini");
    constexpr int kKeysEach = 150;
    pid_t children[2] = {};
    for (int child = 0; child < 2; ++child) {
        children[child] = ::fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            bool ok = true;
            for (int i = 0; i < kKeysEach; ++i) {
                // The write stands before "&& ok" so that it runs on every pass; the other way
                // round, one failure would skip all later writes.
                ok = WriteValue(file, "keys", "p" + std::to_string(child) + "_" + std::to_string(i),
                                std::to_string(i)) &&
                     ok;
            }
            // The child must end here, or it would carry on with the loop, fork again and run the
            // parent's checks. Its result travels in the exit status, because a failed EXPECT in
            // the child would be recorded only in its own memory.
            std::_Exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // 2 * 150 = 300 different keys, p0_0 to p1_149. Two writers starting from the same content
    // would make the later replacement drop the other's key, and the count would fall short.
    EXPECT_EQ(ListSectionEntries(file, "keys").size(), 2u * kKeysEach);
    for (int child = 0; child < 2; ++child) {
        for (int i = 0; i < kKeysEach; ++i) {
            EXPECT_EQ(ReadValue(file, "keys", "p" + std::to_string(child) + "_" + std::to_string(i)),
                      std::to_string(i));
        }
    }
}

// A written file may be any file of the user's (an exported rule beside their documents): its lock
// lives elsewhere, so the folder holds the file and nothing else, however it was written.
TEST_F(SettingsEditTest, NothingStaysBesideAWrittenFile) {
    const std::filesystem::path folder = root_ / "files";
    const std::string file = FilePath("exported.txt");
    const struct {
        const char* what;
        bool (*write)(const std::string& file);
    } writers[] = {
        {"one value", [](const std::string& f) { return WriteValue(f, "s", "a", "1"); }},
        {"an edit",
         [](const std::string& f) {
             SettingsEdit edit(f);
             return edit.Set("s", "b", "2") && edit.Commit();
         }},
        {"a whole file", [](const std::string& f) { return ReplaceFileAtomically(f, "[s]\r\nc=3\r\n"); }},
    };
    for (const auto& writer : writers) {
        EXPECT_TRUE(writer.write(file)) << writer.what;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"exported.txt"}) << writer.what;
    }
    EXPECT_FALSE(FileLock::LockFileOf(file).empty());
    EXPECT_NE(FileLock::LockFileOf(file).parent_path(), folder);
}

// Writers that name one file differently still take turns: they lock one lock file.
TEST_F(SettingsEditTest, EverySpellingOfAFileLocksOneLockFile) {
    const std::filesystem::path file = root_ / "files" / "rule.ini";
    std::filesystem::create_directory_symlink(root_ / "files", root_ / "linked");
    const std::filesystem::path savedCurrent = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "files");
    const std::filesystem::path spellings[] = {root_ / "files" / ".." / "files" / "rule.ini",
                                               root_ / "linked" / "rule.ini", "rule.ini", "./rule.ini"};
    for (const std::filesystem::path& spelling : spellings)
        EXPECT_EQ(FileLock::LockFileOf(spelling), FileLock::LockFileOf(file)) << spelling;
    std::filesystem::current_path(savedCurrent);
    EXPECT_NE(FileLock::LockFileOf(root_ / "files" / "other.ini"), FileLock::LockFileOf(file));
}

}  // namespace
}  // namespace settings
