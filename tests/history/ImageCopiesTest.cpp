/*
 * Checks that ImageCopies remembers, for each blog, which address an image's source address was
 * copied to. It keeps its pairs in the database of the PublishHistory it is given, so that history
 * has to be open first and has to outlive it. The tests cover reopening the file, upgrading a
 * database that lacks the table, and a history that was never opened.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "history/HistorySchema.h"
#include "history/ImageCopies.h"
#include "support/TemporaryHome.h"

namespace history {
namespace {

class ImageCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.Create("quillmere-image-copies"));
        file_ = home_.Root() / "data" / "history.sqlite";
    }
    test_support::TemporaryHome home_;
    std::filesystem::path file_;
};

TEST_F(ImageCopiesTest, RemembersPerBlogAcrossOpenings) {
    {
        // The inner scope closes this history, so the lookups below can only be answered from what
        // reached the file.
        PublishHistory history;
        ASSERT_TRUE(history.Open(file_));
        ImageCopies copies(history);
        EXPECT_TRUE(copies.Remember("http://blog/", "http://src/a.png", "http://blog/u/1.png"));
        // The same blog and source as the line above, now without the slash. The later copy
        // replaces the earlier one, so Find has to give 2.png and not 1.png.
        EXPECT_TRUE(copies.Remember("http://blog", "http://src/a.png", "http://blog/u/2.png"));
    }
    PublishHistory history;
    ASSERT_TRUE(history.Open(file_));
    ImageCopies copies(history);
    // The blog's address as the history compares it: a trailing slash names the same blog.
    EXPECT_EQ(copies.Find("http://blog/", "http://src/a.png"), "http://blog/u/2.png");
    EXPECT_EQ(copies.Find("http://other", "http://src/a.png"), std::nullopt);
    EXPECT_EQ(copies.Find("http://blog", "http://src/b.png"), std::nullopt);
}

TEST_F(ImageCopiesTest, AHistoryOfTheFirstVersionGainsTheTable) {
    // SQLite creates a missing database file but not its folder, so the folder has to exist before
    // sqlite3_open.
    std::filesystem::create_directories(file_.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    // A version 1 database holds only the published table. Opening it through PublishHistory must
    // add what ImageCopies needs, or Remember below would have no table to write to.
    ASSERT_EQ(sqlite3_exec(
                  db,
                  "CREATE TABLE published (id INTEGER PRIMARY KEY, blog TEXT NOT NULL, source TEXT NOT NULL,"
                  " title TEXT NOT NULL, published_at TEXT NOT NULL, saved INTEGER NOT NULL,"
                  " answer TEXT NOT NULL); PRAGMA user_version = 1;",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    PublishHistory history;
    ASSERT_TRUE(history.Open(file_));
    ImageCopies copies(history);
    EXPECT_TRUE(copies.Remember("http://blog", "http://src/a.png", "http://blog/u/1.png"));
    EXPECT_EQ(copies.Find("http://blog", "http://src/a.png"), "http://blog/u/1.png");
}

// Open is not called here. Remember must then report false and Find must give nullopt, so callers
// can go on without a history.
TEST_F(ImageCopiesTest, AClosedHistoryFindsAndKeepsNothing) {
    PublishHistory history;
    ImageCopies copies(history);
    EXPECT_FALSE(copies.Remember("http://blog", "http://src/a.png", "http://blog/u/1.png"));
    EXPECT_EQ(copies.Find("http://blog", "http://src/a.png"), std::nullopt);
}

}  // namespace
}  // namespace history
