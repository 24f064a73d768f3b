/*
 * Tests the memory of images already uploaded to a blog, which can be asked by an image's source
 * address or by the name given to its bytes. ImageCopies has no database of its own: it works on
 * the PublishHistory it is built with, so that history has to be open before anything is
 * remembered or found. The tests cover reopening, separation between blogs, files of older
 * versions and a history that was never opened.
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
        PublishHistory history;
        ASSERT_TRUE(history.Open(file_));
        ImageCopies copies(history);
        EXPECT_TRUE(copies.Remember("http://blog/", "http://src/a.png", "h1.png", "http://blog/u/1.png"));
        // Same blog and same source as the line before, since the final slash does not count. The
        // later copy replaces the earlier one, so 2.png is what Find returns after reopening.
        EXPECT_TRUE(copies.Remember("http://blog", "http://src/a.png", "h2.png", "http://blog/u/2.png"));
    }
    PublishHistory history;
    ASSERT_TRUE(history.Open(file_));
    ImageCopies copies(history);
    // The blog's address as the history compares it: a trailing slash names the same blog.
    EXPECT_EQ(copies.Find("http://blog/", "http://src/a.png"), "http://blog/u/2.png");
    // A miss on either half, the blog or the source, is an empty optional and not an error.
    EXPECT_EQ(copies.Find("http://other", "http://src/a.png"), std::nullopt);
    EXPECT_EQ(copies.Find("http://blog", "http://src/b.png"), std::nullopt);
}

TEST_F(ImageCopiesTest, FindsTheSameBytesUnderAnyAddressPerBlog) {
    PublishHistory history;
    ASSERT_TRUE(history.Open(file_));
    ImageCopies copies(history);
    EXPECT_TRUE(copies.Remember("http://blog", "http://src/a.png", "ab12.png", "http://blog/u/1.png"));
    // The source address plays no part in this lookup; only the blog and the name of the bytes do.
    EXPECT_EQ(copies.FindBytes("http://blog/", "ab12.png"), "http://blog/u/1.png");
    EXPECT_EQ(copies.FindBytes("http://other", "ab12.png"), std::nullopt);
    // The whole name is compared, so the same stem with another ending is a different image.
    EXPECT_EQ(copies.FindBytes("http://blog", "ab12.jpg"), std::nullopt);
    // An empty name matches nothing, so copies stored without one cannot turn up here.
    EXPECT_EQ(copies.FindBytes("http://blog", ""), std::nullopt);
}

// Older histories: without the table, and with copies remembered before their bytes were named
// (found by address as before, never by an empty name).
TEST_F(ImageCopiesTest, OlderHistoriesGainWhatIsMissingAndKeepTheirCopies) {
    const std::string published =
        "CREATE TABLE published (id INTEGER PRIMARY KEY, blog TEXT NOT NULL, source TEXT NOT NULL,"
        " title TEXT NOT NULL, published_at TEXT NOT NULL, saved INTEGER NOT NULL,"
        " answer TEXT NOT NULL);";
    // Three columns only: this form of the table has no place for the name of the bytes, so the
    // upgrade has to add one and keep the row.
    const std::string copiesTable =
        "CREATE TABLE image_copies (blog TEXT NOT NULL, source TEXT NOT NULL, uploaded TEXT NOT NULL,"
        " PRIMARY KEY (blog, source));"
        "INSERT INTO image_copies VALUES ('http://blog', 'http://src/old.png', 'http://blog/u/0.png');";
    for (const std::string& older :
         {published + "PRAGMA user_version = 1;", published + copiesTable + "PRAGMA user_version = 2;"}) {
        // Clears the file of the previous pass, on which CREATE TABLE would fail. In the first
        // pass there is nothing to remove, which is no error.
        std::filesystem::remove(file_);
        // SQLite creates a missing file but not a missing folder.
        std::filesystem::create_directories(file_.parent_path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, older.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        PublishHistory history;
        ASSERT_TRUE(history.Open(file_));
        ImageCopies copies(history);
        // Succeeds only if opening has already supplied the missing table in the first pass and
        // the missing column in the second.
        EXPECT_TRUE(copies.Remember("http://blog", "http://src/a.png", "ab.png", "http://blog/u/1.png"));
        EXPECT_EQ(copies.Find("http://blog", "http://src/a.png"), "http://blog/u/1.png");
        EXPECT_EQ(copies.FindBytes("http://blog", "ab.png"), "http://blog/u/1.png");
        // Only the second script creates image_copies, so only that pass has an old copy to look
        // for.
        if (older.find("image_copies") != std::string::npos) {
            EXPECT_EQ(copies.Find("http://blog", "http://src/old.png"), "http://blog/u/0.png");
        }
    }
}

TEST_F(ImageCopiesTest, AClosedHistoryFindsAndKeepsNothing) {
    PublishHistory history;
    // The history is never opened. Remember must answer false and Find must answer nothing, so
    // callers need no check of their own first.
    ImageCopies copies(history);
    EXPECT_FALSE(copies.Remember("http://blog", "http://src/a.png", "ab.png", "http://blog/u/1.png"));
    EXPECT_EQ(copies.Find("http://blog", "http://src/a.png"), std::nullopt);
}

}  // namespace
}  // namespace history
