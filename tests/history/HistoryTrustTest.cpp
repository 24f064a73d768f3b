/*
 * Tests the check that sorts a history file into usable, busy or damaged, and the move that puts a
 * damaged one aside under a dated name. The check must leave the file as it found it, since a
 * damaged history is still to be kept. After the move the old path is free again, so the next
 * PublishHistory opened there starts empty. Damage comes from a support helper, while a second
 * SQLite connection plays another run that is writing.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "history/HistoryTrust.h"
#include "history/PublishHistory.h"
#include "support/DamagedHistory.h"
#include "support/FixedClock.h"
#include "support/TemporaryHome.h"

namespace history {
namespace {

namespace fs = std::filesystem;
using test_support::HistoryDamage;

class HistoryTrustTest : public ::testing::Test {
protected:
    // Only the path is set here; a test that needs a history there has to write it first.
    void SetUp() override {
        ASSERT_TRUE(home_.Create("quillmere-history-trust"));
        file_ = home_.Root() / "data" / "publishing-history.sqlite";
    }
    test_support::TemporaryHome home_;
    fs::path file_;
};

// "publishing-history.sqlite.damaged-" followed by YYYYMMDD-HHMMSS.
bool IsDamagedName(const std::string& name) {
    const std::string prefix = "publishing-history.sqlite.damaged-";
    // The 15 characters are eight digits for the date, a dash and six digits for the time, as in
    // "20310506-070809". A name with a further "-2" at its end is too long and is refused.
    if (name.size() != prefix.size() + 15 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const bool dash = i == prefix.size() + 8;
        if (dash ? name[i] != '-' : (name[i] < '0' || name[i] > '9')) return false;
    }
    return true;
}

TEST_F(HistoryTrustTest, ASoundOrMissingHistoryIsUsableAndKeepsItsRows) {
    // Nothing exists at the path yet. A missing history counts as usable because opening it
    // creates one.
    EXPECT_EQ(CheckHistoryFile(file_).state, HistoryState::Usable);
    {
        PublishHistory history;
        ASSERT_TRUE(history.Open(file_));
        history.Record(
            {.blog = "http://b", .source = "s", .title = "t", .time = "t", .saved = true, .answer = "ok"});
    }
    // The block above has ended its history, so the check meets a file with a row in it and no
    // other user.
    const HistoryCheck check = CheckHistoryFile(file_);
    EXPECT_EQ(check.state, HistoryState::Usable) << check.reason;
    PublishHistory history;
    ASSERT_TRUE(history.Open(file_));
    EXPECT_TRUE(history.WasSaved("http://b", "s"));
    EXPECT_EQ(history.Newest().size(), 1u);
}

TEST_F(HistoryTrustTest, EachDamageIsFoundWithItsReason) {
    // Each damage is paired with a fragment its reason must contain; the wording around the
    // fragment is free to change.
    const std::pair<HistoryDamage, std::string> cases[] = {
        {HistoryDamage::Truncated, "已损坏"},
        {HistoryDamage::Garbage, "不是数据库文件"},
        {HistoryDamage::FolderInItsPlace, "文件夹"},
        {HistoryDamage::ReadOnly, "只读"},
    };
    for (const auto& [damage, reason] : cases) {
        SCOPED_TRACE(test_support::DamageName(damage));
        // The case before may have left a folder at this path, so remove_all is used, which takes
        // files and folders alike.
        fs::remove_all(file_);
        test_support::WriteDamagedHistory(file_, damage, "http://b", "http://src/a");
        // A folder has no bytes to read, so this stays empty for that case and the comparison
        // below is skipped.
        const std::string before = fs::is_regular_file(file_) ? test_support::ReadBytes(file_) : "";
        const HistoryCheck check = CheckHistoryFile(file_);
        EXPECT_EQ(check.state, HistoryState::Damaged);
        EXPECT_NE(check.reason.find(reason), std::string::npos) << check.reason;
        // Looking changes nothing.
        if (fs::is_regular_file(file_)) {
            EXPECT_EQ(test_support::ReadBytes(file_), before);
        }
    }
    // A folder that cannot be made.
    test_support::WriteBytes(home_.Root() / "file", "x");
    // The parent of this path is a regular file, so neither the folder nor the database can be
    // made there. That is damage, unlike a history that is merely missing.
    EXPECT_EQ(CheckHistoryFile(home_.Root() / "file" / "publishing-history.sqlite").state,
              HistoryState::Damaged);
}

// Another run writing holds it for a moment: that is waited for, not taken for damage.
TEST_F(HistoryTrustTest, AHistoryAnotherConnectionWritesIsBusyNotDamaged) {
    {
        // Opened once so that a real database exists, then ended with the block so that only the
        // connection below holds a lock.
        PublishHistory history;
        ASSERT_TRUE(history.Open(file_));
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, without any row being written.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(CheckHistoryFile(file_, 50).state, HistoryState::Busy);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // The same call finds the file usable as soon as the lock is gone, so Busy says nothing about
    // the file itself.
    EXPECT_EQ(CheckHistoryFile(file_, 50).state, HistoryState::Usable);
}

TEST_F(HistoryTrustTest, ADamagedHistoryMovesAsideWithItsSideFilesAndANewOneStarts) {
    test_support::WriteDamagedHistory(file_, HistoryDamage::Garbage, "http://b", "http://src/a");
    const std::string damaged = test_support::ReadBytes(file_);
    // Each side file holds its own suffix as its content, so the reads after the move show that
    // none was lost or swapped.
    for (const char* side : {"-journal", "-wal", "-shm"})
        test_support::WriteBytes(file_.string() + side, side);

    const test_support::FixedClock clock({2031, 5, 6, 7, 8, 9});
    const HistoryReset reset = MoveHistoryAside(file_, clock);
    ASSERT_EQ(reset.error, "");
    EXPECT_TRUE(IsDamagedName(reset.movedTo.filename().string())) << reset.movedTo;
    EXPECT_EQ(reset.movedTo, file_.string() + ".damaged-20310506-070809");
    EXPECT_EQ(reset.movedTo.parent_path(), file_.parent_path());
    EXPECT_EQ(test_support::ReadBytes(reset.movedTo), damaged);
    // SQLite pairs these files with a database by name. One left behind would be taken for part of
    // the new history at the old path.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        EXPECT_FALSE(fs::exists(file_.string() + side)) << side;
        EXPECT_EQ(test_support::ReadBytes(reset.movedTo.string() + side), side);
    }
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(CheckHistoryFile(file_).state, HistoryState::Usable);
    PublishHistory fresh;
    ASSERT_TRUE(fresh.Open(file_));
    EXPECT_TRUE(fresh.Newest().empty());
    // Closed before its file is removed, so that no connection is left on a file that is gone.
    fresh.Close();

    // Damaged again within the same second: the first copy is kept, the second gets a name of its own.
    fs::remove(file_);
    test_support::WriteDamagedHistory(file_, HistoryDamage::FolderInItsPlace, "http://b", "http://src/a");
    const HistoryReset again = MoveHistoryAside(file_, clock);
    ASSERT_EQ(again.error, "");
    // The clock stands still, so the dated name is already taken and "-2" is added to it.
    EXPECT_EQ(again.movedTo, file_.string() + ".damaged-20310506-070809-2");
    // A folder in the history's place is moved as a whole, the same way as a file.
    EXPECT_TRUE(fs::is_directory(again.movedTo));
    EXPECT_EQ(test_support::ReadBytes(reset.movedTo), damaged);
}

}  // namespace
}  // namespace history
