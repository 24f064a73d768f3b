// Statements the history keeps between calls: each caller has its own, none holds the database's
// snapshot once given back, and none outlives the file it was prepared for.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "history/HistoryStatement.h"
#include "history/PublishHistory.h"
#include "support/TemporaryHome.h"

namespace history {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSources = "SELECT source FROM published WHERE blog = ?1 ORDER BY id";

class StatementCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home_.Create("quillmere-statements")); }
    fs::path File(const char* name) const { return home_.Root() / name; }
    // Blog, title and time are the same in every call, so rows differ only by source. Saved is
    // true because WasSaved is asked about these rows later.
    static bool Record(PublishHistory& history, const std::string& source) {
        return history.Record({.blog = "http://blog/",
                               .source = source,
                               .title = "t",
                               .time = "2026-01-02 03:04:05",
                               .saved = true,
                               .answer = "ok"});
    }

    test_support::TemporaryHome home_;
};

TEST_F(StatementCacheTest, TwoCallersOfOneQueryReadApart) {
    PublishHistory history;
    ASSERT_TRUE(history.Open(File("a.sqlite")));
    ASSERT_TRUE(Record(history, "http://s/1") && Record(history, "http://s/2"));
    { Statement kept(history, kSources); }
    // The block above has already made and given back a statement for this text, so one may be
    // waiting for reuse when outer asks. Inner then asks for the same text while outer is still in
    // the middle of its rows.
    Statement outer(history, kSources);
    outer.BindText(1, BlogKey("http://blog/"));
    ASSERT_EQ(outer.Step(), SQLITE_ROW);
    {
        Statement inner(history, kSources);
        inner.BindText(1, BlogKey("http://blog/"));
        ASSERT_EQ(inner.Step(), SQLITE_ROW);
        EXPECT_EQ(inner.Text(0), "http://s/1");
    }
    // Outer has read row 1 and must now get row 2. If inner had been handed the same sqlite3_stmt,
    // its binding and stepping would have disturbed outer's place.
    ASSERT_EQ(outer.Step(), SQLITE_ROW);
    EXPECT_EQ(outer.Text(0), "http://s/2");
}

// A query left before its last row, once given back, holds no read open: another connection can
// write and check the log into the file.
TEST_F(StatementCacheTest, AGivenBackQueryHoldsNoSnapshot) {
    PublishHistory history;
    ASSERT_TRUE(history.Open(File("a.sqlite")));
    ASSERT_TRUE(Record(history, "http://s/1") && Record(history, "http://s/2"));
    {
        Statement query(history, kSources);
        query.BindText(1, BlogKey("http://blog/"));
        ASSERT_EQ(query.Step(), SQLITE_ROW);
    }
    // Passing nullptr starts at the connection's first prepared statement, and the walk ends at
    // null. SQLite calls a statement busy once it has been stepped but neither run to its end nor
    // reset, which is how query was left above.
    for (sqlite3_stmt* kept = sqlite3_next_stmt(history.Database(), nullptr); kept;
         kept = sqlite3_next_stmt(history.Database(), kept))
        EXPECT_FALSE(sqlite3_stmt_busy(kept)) << sqlite3_sql(kept);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File("a.sqlite").c_str(), &other), SQLITE_OK);
    int logFrames = -1;
    int checkpointed = -1;
    // A TRUNCATE checkpoint has to wait for readers of the log. This connection sets no busy
    // handler, so a read still open on the history's side would give SQLITE_BUSY instead of
    // SQLITE_OK.
    EXPECT_EQ(
        sqlite3_wal_checkpoint_v2(other, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &checkpointed),
        SQLITE_OK);
    sqlite3_close(other);
    // And the kept statement still answers, bound afresh.
    Statement again(history, kSources);
    again.BindText(1, BlogKey("http://blog/"));
    ASSERT_EQ(again.Step(), SQLITE_ROW);
    EXPECT_EQ(again.Text(0), "http://s/1");
}

TEST_F(StatementCacheTest, AnotherFileIsAskedAfresh) {
    PublishHistory history;
    ASSERT_TRUE(history.Open(File("a.sqlite")));
    ASSERT_TRUE(Record(history, "http://s/a"));
    // Asking before the switch matters: it makes the history use its lookup on a.sqlite, so the
    // same question after the second Open would show a statement still tied to the old file.
    EXPECT_TRUE(history.WasSaved("http://blog/", "http://s/a"));
    ASSERT_TRUE(history.Open(File("b.sqlite")));
    EXPECT_FALSE(history.WasSaved("http://blog/", "http://s/a"));
    ASSERT_TRUE(Record(history, "http://s/b"));
    EXPECT_TRUE(history.WasSaved("http://blog/", "http://s/b"));
    history.Close();
    // With no file open the answer is a plain false, even for a source that was found just before
    // Close.
    EXPECT_FALSE(history.WasSaved("http://blog/", "http://s/b"));
}

}  // namespace
}  // namespace history
