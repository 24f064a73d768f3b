/*
 * Tests the record of what was published to which blog: writing entries, asking whether a source
 * was saved, listing, filtering and forgetting. Several tests write through one PublishHistory in
 * an inner block and read through a second one, which shows what reached the file and not merely
 * what an object remembers. The SQLite API is used beside the class to hold a lock, to raise the
 * version or to read settings. The last test kills a child process to show that confirmed records
 * need no orderly close.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "history/HistorySchema.h"
#include "history/PublishHistory.h"
#include "support/TemporaryHome.h"
#include "text/Cp936.h"

namespace history {
namespace {

namespace fs = std::filesystem;

class PublishHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.Create("quillmere-history"));
        file_ = home_.Root() / "data" / "history.sqlite";
    }
    // An entry that counts as saved. All but blog, source and title is fixed, so a test changes
    // just the field it is about, such as saved for a refusal.
    static HistoryEntry Saved(std::string blog, std::string source, std::string title = "t") {
        return {.blog = std::move(blog),
                .source = std::move(source),
                .title = std::move(title),
                .time = "2026-01-02 03:04:05",
                .saved = true,
                .answer = "ok"};
    }
    // Reduces entries to their sources in the order given, so one comparison covers both the
    // selection and the order.
    static std::vector<std::string> Sources(const std::vector<HistoryEntry>& entries) {
        std::vector<std::string> sources;
        for (const HistoryEntry& entry : entries) sources.push_back(entry.source);
        return sources;
    }
    // Reads the version through a connection of its own. If the query yields no row, -1 comes back
    // and the caller's comparison fails.
    static int UserVersion(const fs::path& file) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        int version = -1;
        // sqlite3_exec takes a plain function pointer, so the lambda cannot capture anything; the
        // result travels through the void pointer to version.
        sqlite3_exec(
            db, "PRAGMA user_version",
            [](void* out, int, char** values, char**) {
                *static_cast<int*>(out) = std::atoi(values[0]);
                // Zero tells SQLite to go on; any other value would make sqlite3_exec stop with an
                // error.
                return 0;
            },
            &version, nullptr);
        sqlite3_close(db);
        return version;
    }

    test_support::TemporaryHome home_;
    fs::path file_;
};

TEST_F(PublishHistoryTest, ASavedSourceCountsForItsOwnBlogOnlyAndSurvivesReopening) {
    {
        PublishHistory history;
        ASSERT_TRUE(history.Open(file_));
        EXPECT_TRUE(history.Record(Saved("http://blog.one/", "http://src/a.html")));
        // The refusal is stored as a row too, but must not make WasSaved true, or the article
        // would never be tried again.
        HistoryEntry refused = Saved("http://blog.one", "http://src/b.html");
        refused.saved = false;
        EXPECT_TRUE(history.Record(refused));
    }
    PublishHistory history;
    ASSERT_TRUE(history.Open(file_));
    // A trailing slash on the site address names the same blog.
    EXPECT_TRUE(history.WasSaved("http://blog.one", "http://src/a.html"));
    EXPECT_TRUE(history.WasSaved("http://blog.one//", "http://src/a.html"));
    EXPECT_FALSE(history.WasSaved("http://blog.two", "http://src/a.html"));
    EXPECT_FALSE(history.WasSaved("http://blog.one", "http://src/b.html"));  // refused, not saved
    // The version is read while the history is still open, which SQLite allows for a second
    // connection.
    EXPECT_EQ(UserVersion(file_), kSchemaVersion);
}

TEST_F(PublishHistoryTest, EntriesComeNewestFirstAndTheFilterIsPlainText) {
    PublishHistory history;
    ASSERT_TRUE(history.Open(file_));
    // Titles are handed over in cp936, and a filter has to come in the same encoding to match
    // them.
    const std::string chinese = text::Utf8ToCp936("春天的 100% 文章");
    history.Record(Saved("http://one", "http://src/1", "first_one"));
    history.Record(Saved("http://two", "http://src/2", chinese));
    history.Record(Saved("http://one", "http://src/3", "third"));

    // The three entries carry the same time, so newest first can only come from the order in which
    // they were recorded.
    EXPECT_EQ(Sources(history.Newest()),
              (std::vector<std::string>{"http://src/3", "http://src/2", "http://src/1"}));
    // No title or source contains "two"; the match is on the blog's address, which the filter
    // searches as well.
    EXPECT_EQ(Sources(history.Newest("two")), std::vector<std::string>{"http://src/2"});
    EXPECT_EQ(Sources(history.Newest(text::Utf8ToCp936("100%"))), std::vector<std::string>{"http://src/2"});
    // As a LIKE wildcard "_" would match all three rows. Taken as plain text it is found only in
    // "first_one".
    EXPECT_EQ(Sources(history.Newest("_")), std::vector<std::string>{"http://src/1"});
    // Matched as text, it finds nothing, and the table is still there for the queries that follow.
    EXPECT_EQ(Sources(history.Newest("'; DROP TABLE published; --")), std::vector<std::string>{});
    // The second argument limits the count and keeps the newest entries; the empty filter lets
    // every row through.
    EXPECT_EQ(Sources(history.Newest({}, 2)), (std::vector<std::string>{"http://src/3", "http://src/2"}));
    const std::vector<HistoryEntry> all = history.Newest();
    EXPECT_EQ(all[1].title, chinese);
    EXPECT_EQ(all[1].time, "2026-01-02 03:04:05");
    EXPECT_EQ(history.Blogs(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(PublishHistoryTest, ForgettingSelectedEntriesOrAWholeBlog) {
    PublishHistory history;
    ASSERT_TRUE(history.Open(file_));
    for (const char* source : {"a", "b", "c"}) history.Record(Saved("http://one", source));
    history.Record(Saved("http://two", "a"));
    // Newest first, the four entries are a on two, then c, b and a on one. Indexes 1 and 3 are
    // therefore c and the a of blog one.
    std::vector<HistoryEntry> entries = history.Newest();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(history.Forget({entries[1].id, entries[3].id}));  // c and the first a
    EXPECT_EQ(Sources(history.Newest()), (std::vector<std::string>{"a", "b"}));
    // Once forgotten, the article no longer counts as saved, while the same source on the other
    // blog is untouched.
    EXPECT_FALSE(history.WasSaved("http://one", "a"));
    EXPECT_TRUE(history.WasSaved("http://two", "a"));

    // The final slash again names the same blog. Its last entry, b, goes, and the blog disappears
    // from the list with it.
    EXPECT_TRUE(history.ForgetBlog("http://one/"));
    EXPECT_EQ(Sources(history.Newest()), std::vector<std::string>{"a"});
    EXPECT_EQ(history.Blogs(), std::vector<std::string>{"two"});
}

// A history that cannot be used says so by failing to open, and every call on it is a harmless no.
TEST_F(PublishHistoryTest, ADamagedLockedOrUnwritableHistoryDoesNotOpen) {
    fs::create_directories(file_.parent_path());
    // A run of "x" does not begin with the header of an SQLite database, so opening has to fail.
    test_support::WriteBytes(file_, std::string(4096, 'x'));
    PublishHistory damaged;
    EXPECT_FALSE(damaged.Open(file_));
    EXPECT_FALSE(damaged.IsOpen());
    EXPECT_FALSE(damaged.Record(Saved("b", "s")));
    EXPECT_FALSE(damaged.WasSaved("b", "s"));
    EXPECT_TRUE(damaged.Newest().empty());
    // The failed opening and the calls after it have left the file byte for byte as it was; a
    // damaged history is not overwritten.
    EXPECT_EQ(test_support::ReadBytes(file_), std::string(4096, 'x'));

    // A parent that is a file cannot hold the database, also for root.
    PublishHistory unwritable;
    EXPECT_FALSE(unwritable.Open(file_ / "history.sqlite"));

    const fs::path lockedFile = home_.Root() / "locked.sqlite";
    {
        // The tables and the journal mode are set up before the lock is taken. The opening under
        // the lock then has nothing left to write and can succeed.
        PublishHistory first;
        ASSERT_TRUE(first.Open(lockedFile));
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(lockedFile.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // In the write-ahead log another writer does not keep the history from being read, but no row
    // is written while it holds the lock.
    PublishHistory locked;
    ASSERT_TRUE(locked.Open(lockedFile, 50));
    EXPECT_FALSE(locked.Record(Saved("b", "s")));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // The same object is used again: a write refused because of the lock leaves it open and able
    // to record later.
    EXPECT_TRUE(locked.Record(Saved("b", "s")));
    EXPECT_TRUE(locked.WasSaved("b", "s"));
}

// A later program may add tables and raise the version; this one keeps using the tables it knows.
TEST_F(PublishHistoryTest, ADatabaseOfANewerVersionIsUsedAsItIs) {
    {
        PublishHistory history;
        ASSERT_TRUE(history.Open(file_));
        history.Record(Saved("http://one", "a"));
        // The version is raised through the history's own connection, and the added table is one
        // that this program does not know.
        const std::string newer = "CREATE TABLE later_feature (x TEXT); PRAGMA user_version = " +
                                  std::to_string(kSchemaVersion + 1) + ";";
        ASSERT_EQ(sqlite3_exec(history.Database(), newer.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    PublishHistory history;
    ASSERT_TRUE(history.Open(file_));
    EXPECT_TRUE(history.WasSaved("http://one", "a"));
    // Opening has neither refused the file nor set its version back to the one this program
    // writes.
    EXPECT_EQ(UserVersion(file_), kSchemaVersion + 1);
}

// A record Record() confirmed is in the file even when the process is killed at once after it, with
// no close and no checkpoint: a killed run must not publish those articles again.
TEST_F(PublishHistoryTest, ConfirmedRecordsSurviveAKilledProcess) {
    {
        // The block ends this history before the fork, because an SQLite connection must not be
        // carried into a child process.
        PublishHistory history;
        ASSERT_TRUE(history.Open(file_));
        ASSERT_TRUE(history.Record(Saved("http://one", "before")));
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports through exit codes, 3 for opening, 4 for recording and 5 if the kill did
    // not take effect. It uses _exit so that the copied test program runs no cleanup of its own.
    if (child == 0) {
        PublishHistory history;
        if (!history.Open(file_)) _exit(3);
        for (int i = 0; i < 50; ++i)
            if (!history.Record(Saved("http://one", "s" + std::to_string(i)))) _exit(4);
        // SIGKILL cannot be caught, so no destructor runs and the database is never closed by the
        // child.
        raise(SIGKILL);
        _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // True only if a signal ended the child. Otherwise the message prints the exit code, which
    // names the step that failed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed before it was killed: " << WEXITSTATUS(status);

    PublishHistory history;
    // Opening recovers what the child left in the log; all 50 of its rows and the one written
    // before the fork must be there.
    ASSERT_TRUE(history.Open(file_));
    EXPECT_TRUE(history.WasSaved("http://one", "before"));
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(history.WasSaved("http://one", "s" + std::to_string(i))) << i;
    // Commits append to the write-ahead log instead of syncing the whole file each time.
    sqlite3_stmt* mode = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(history.Database(), "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    // The text belongs to the statement and is valid only until it is stepped again or finalized,
    // so it is compared first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    sqlite3_finalize(mode);
}

}  // namespace
}  // namespace history
