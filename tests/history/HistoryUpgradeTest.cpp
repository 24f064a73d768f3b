// A history written before blogs were named by their key: its rows, under whatever spelling they
// were recorded, keep counting for their blog.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "history/HistorySchema.h"
#include "history/ImageCopies.h"
#include "history/PublishHistory.h"
#include "support/TemporaryHome.h"

namespace history {
namespace {

// The tables as the program before the key wrote them, with rows under several spellings.
constexpr const char* kBeforeKeys =
    "CREATE TABLE published (id INTEGER PRIMARY KEY, blog TEXT NOT NULL, source TEXT NOT NULL,"
    " title TEXT NOT NULL, published_at TEXT NOT NULL, saved INTEGER NOT NULL, answer TEXT NOT NULL);"
    "CREATE INDEX published_by_blog_and_source ON published (blog, source);"
    "CREATE TABLE image_copies (blog TEXT NOT NULL, source TEXT NOT NULL, uploaded TEXT NOT NULL,"
    " PRIMARY KEY (blog, source));"
    "INSERT INTO published (blog, source, title, published_at, saved, answer) VALUES"
    " ('http://127.0.0.1:8080', 'http://src/a', 'A', '2026-01-01 00:00:00', 1, 'ok'),"
    " ('http://localhost:8080', 'http://src/b', 'B', '2026-01-01 00:00:01', 1, 'ok'),"
    " ('https://Blog.Example.com', 'http://src/c', 'C', '2026-01-01 00:00:02', 1, 'ok'),"
    " ('http://blog.example.com', 'http://src/d', 'D', '2026-01-01 00:00:03', 0, 'refused');"
    "INSERT INTO image_copies (blog, source, uploaded) VALUES"
    " ('http://127.0.0.1:8080', 'http://src/1.png', 'http://127.0.0.1:8080/u/1.png'),"
    " ('http://localhost:8080', 'http://src/1.png', 'http://localhost:8080/u/1b.png'),"
    " ('http://Blog.Example.com', 'http://src/2.png', 'http://blog.example.com/u/2.png');"
    "PRAGMA user_version = 2;";

// Writes the old database through the SQLite API itself, because a PublishHistory would create
// today's tables instead.
class HistoryUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.Create("quillmere-history-upgrade"));
        file_ = home_.Root() / "publishing-history.sqlite";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, kBeforeKeys, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the test opens the history, so that the upgrade does not have to compete
        // with this connection for the file.
        sqlite3_close(db);
    }
    test_support::TemporaryHome home_;
    std::filesystem::path file_;
};

TEST_F(HistoryUpgradeTest, RowsOfEverySpellingCountForTheBlogUnderAnyOther) {
    {
        // The first opening does the upgrade. It ends with the block, so the second opening below
        // meets a file that is already upgraded.
        PublishHistory history;
        ASSERT_TRUE(history.Open(file_));
        EXPECT_EQ(history.Blogs(), (std::vector<std::string>{"localhost:8080", "blog.example.com"}));
        // Rows of one blog are brought under one key but not merged, and the refused row stays as
        // well.
        EXPECT_EQ(history.Newest().size(), 4u);
    }
    // Upgraded once, and still so when opened again.
    PublishHistory history;
    ASSERT_TRUE(history.Open(file_));
    for (const char* spelling : {"http://localhost:8080/", "http://127.0.0.1:8080", "http://[::1]:8080"}) {
        SCOPED_TRACE(spelling);
        EXPECT_TRUE(history.WasSaved(spelling, "http://src/a"));
        EXPECT_TRUE(history.WasSaved(spelling, "http://src/b"));
        EXPECT_FALSE(history.WasSaved(spelling, "http://src/c"));
    }
    EXPECT_TRUE(history.WasSaved("http://BLOG.example.com/", "http://src/c"));
    EXPECT_FALSE(history.WasSaved("http://blog.example.com", "http://src/d"));  // refused, not saved

    ImageCopies copies(history);
    // Two copies of one image on one blog: either serves, and one is left.
    const std::optional<std::string> copy = copies.Find("http://[::1]:8080", "http://src/1.png");
    ASSERT_TRUE(copy.has_value());
    // Which of the two copies survives is left open. Its address comes back as it was stored, not
    // rewritten to the blog's key.
    EXPECT_TRUE(*copy == "http://127.0.0.1:8080/u/1.png" || *copy == "http://localhost:8080/u/1b.png")
        << *copy;
    EXPECT_EQ(copies.Find("https://blog.example.com:443", "http://src/2.png"),
              "http://blog.example.com/u/2.png");

    // Find gives one answer whether or not a duplicate is left, so the rows are counted directly.
    // Three copies went in, and two of them share blog and source once the blog is named by its
    // key, which leaves 2.
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(history.Database(), "SELECT count(*) FROM image_copies", -1, &count, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 2);
    // The statement belongs to the history's connection and has to be finalized before that
    // connection can close completely.
    sqlite3_finalize(count);
}

}  // namespace
}  // namespace history
