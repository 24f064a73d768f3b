// An article's save from pending to published or failed, the same article under another address,
// failures at the source, and today's history file taken over in place.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "history/ArticleKeys.h"
#include "history/HistorySchema.h"
#include "history/PublishHistory.h"
#include "history/PublishIntents.h"
#include "support/FixedClock.h"
#include "support/TemporaryHome.h"
#include "text/Cp936.h"

namespace history {
namespace {

namespace fs = std::filesystem;

// The literals in this file are UTF-8, while titles and contents are handed to the code under test
// in cp936.
std::string Cp936(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

class PublishIntentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.Create("quillmere-intents"));
        file_ = home_.Root() / "data" / "history.sqlite";
    }
    // The blog is written with a final slash here and mostly without one in the lookups, so those
    // lookups also cross two spellings. The default content is the same for every intent; a test
    // about content has to pass its own.
    static PublishIntent Intent(std::string source, std::string title, std::string content = "<p>x</p>") {
        return {.blog = "http://blog/",
                .source = std::move(source),
                .title = std::move(title),
                .postDate = "2026-01-02 03:04:05",
                .content = std::move(content)};
    }

    test_support::TemporaryHome home_;
    fs::path file_;
};

TEST(ArticleKeysTest, TitlesCompareTrimmedCollapsedAndLatinFolded) {
    // Both titles of a pair are turned into keys and the keys compared, so these cases do not
    // depend on what a key looks like.
    const std::pair<const char*, const char*> same[] = {
        {"  Hello   World ", "hello world"},
        {"Ｑｔ　开发\t入门\r\n", "ｑｔ 开发 入门"},  // full-width letters, the ideographic space
        {"ÉCOLE", "école"},
        {"春天 & 花", "春天 & 花"},
    };
    for (const auto& [a, b] : same) EXPECT_EQ(TitleKey(Cp936(a)), TitleKey(Cp936(b))) << a;
    // Whitespace is reduced to one space but not removed, so "Hello World" and "HelloWorld" stay
    // apart, and a number at the end makes another title.
    const std::pair<const char*, const char*> different[] = {
        {"春天", "秋天"},
        {"Hello World", "HelloWorld"},
        {"第一篇", "第一篇 2"},
    };
    for (const auto& [a, b] : different) EXPECT_NE(TitleKey(Cp936(a)), TitleKey(Cp936(b))) << a;
    EXPECT_EQ(TitleKey(Cp936("  A  ")), "a");
    // Keys already in history files: the same bytes as ever.
    EXPECT_EQ(TitleKey(Cp936(" Ｑｔ\u3000开发\t䶵龥 ÉCOLE ")), "ｑｔ 开发 䶵龥 école");
    // cp936 trail bytes that read as "B" and "b" belong to two characters that stay apart.
    EXPECT_NE(TitleKey("\x81\x42"), TitleKey("\x81\x62"));
}

TEST(ArticleKeysTest, ContentFingerprintsIgnoreLineEndsAndIndentationOnly) {
    // The line break with its indentation counts as one space, whether it is "\r\n  " or "\n", and
    // whitespace at the end is dropped.
    EXPECT_EQ(ContentFingerprint("<p>a</p>\r\n  <p>b</p>\r\n"), ContentFingerprint("<p>a</p>\n<p>b</p>"));
    // Unlike a title key, a fingerprint keeps the case of letters.
    EXPECT_NE(ContentFingerprint("<p>a</p>"), ContentFingerprint("<p>A</p>"));
    // Blank content gives an empty string and not the hash of nothing, so it can be told from a
    // real fingerprint.
    EXPECT_EQ(ContentFingerprint(" \r\n"), "");
    // A SHA-256 digest has 32 bytes, written here as 64 hexadecimal digits.
    EXPECT_EQ(ContentFingerprint("x").size(), 64u);
    // Fingerprints already in history files: SHA-256 of "第一段 内容 <p>ABC</p> 中文 é 😀 䶵龥".
    EXPECT_EQ(ContentFingerprint(Cp936("  第一段\u3000内容 <p>ABC</p>\r\n\t中文  é 😀 䶵龥  ")),
              "de23d1c00de3a4226808ef31e6dbdcf70f5f786fd59ccd154d33b1e42d5d3844");
}

TEST_F(PublishIntentsTest, APendingRowOutlivesItsRunAndIsSettledOnce) {
    // Kept outside the block because the second run settles the row that the first one wrote.
    long long id = 0;
    {
        PublishHistory history;
        ASSERT_TRUE(history.Open(file_));
        const test_support::FixedClock clock({2031, 5, 6, 7, 8, 9});
        PublishIntents intents(history, clock);
        id = intents.RecordPending(Intent("http://src/a", Cp936("春天")));
        // Row ids are positive; 0 is what RecordPending returns when nothing was written.
        ASSERT_GT(id, 0);
        // Pending is neither saved nor a title already published.
        EXPECT_FALSE(history.WasSaved("http://blog", "http://src/a"));
        EXPECT_FALSE(intents.PublishedWithTitle("http://blog", Cp936("春天")));
    }  // the run ends without an answer
    // A second run on the same file. It learns of the unfinished article only from the row, which
    // must still carry its id, title and post date.
    PublishHistory history;
    ASSERT_TRUE(history.Open(file_));
    PublishIntents intents(history);
    const std::vector<PendingArticle> pending = intents.Pending("http://blog/", "http://src/a");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, id);
    EXPECT_EQ(pending[0].title, Cp936("春天"));
    EXPECT_EQ(pending[0].postDate, "2026-01-02 03:04:05");
    // Both the source and the blog have to match for a pending row to be reported.
    EXPECT_TRUE(intents.Pending("http://blog", "http://src/other").empty());
    EXPECT_TRUE(intents.Pending("http://other-blog", "http://src/a").empty());

    EXPECT_TRUE(intents.MarkPublished(id, "12", Cp936("已保存到博客")));
    // The row was settled one line earlier, so the late failure is turned down with false, and the
    // entry read below is still saved with its first answer.
    EXPECT_FALSE(intents.MarkFailed(id, "late"));  // settled rows stay as they are
    EXPECT_TRUE(intents.Pending("http://blog", "http://src/a").empty());
    EXPECT_TRUE(history.WasSaved("http://blog", "http://src/a"));
    const std::vector<HistoryEntry> entries = history.Newest();
    // Settling changes the pending row in place; a second row would list one article twice.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].saved);
    EXPECT_EQ(entries[0].answer, Cp936("已保存到博客"));
    EXPECT_EQ(entries[0].time, "2031-05-06 07:08:09");  // when the run took it up, by its clock

    // The other outcome: a failed row is no longer pending, but counts neither as saved nor as a
    // published title.
    const long long refused = intents.RecordPending(Intent("http://src/b", "b"));
    EXPECT_TRUE(intents.MarkFailed(refused, "no"));
    EXPECT_FALSE(history.WasSaved("http://blog", "http://src/b"));
    EXPECT_FALSE(intents.PublishedWithTitle("http://blog", "b"));
}

TEST_F(PublishIntentsTest, PublishedArticlesAreFoundByTitleAndByContentOnTheirBlogOnly) {
    PublishHistory history;
    ASSERT_TRUE(history.Open(file_));
    PublishIntents intents(history);
    // Two spaces in the title and a line break after the content, both missing from the lookups
    // below, so a match must go through the title key and the fingerprint.
    const long long id = intents.RecordPending(Intent("http://src/a", "Hello  World", "<p>same</p>\r\n"));
    ASSERT_TRUE(intents.MarkPublished(id, "", "ok"));
    // The answer is the source address of the article found, which may differ from the address now
    // being tried.
    EXPECT_EQ(intents.PublishedWithTitle("http://blog", " hello world"), "http://src/a");
    EXPECT_EQ(intents.PublishedWithContent("http://blog", "<p>same</p>"), "http://src/a");
    EXPECT_FALSE(intents.PublishedWithTitle("http://other", "hello world"));
    EXPECT_FALSE(intents.PublishedWithContent("http://blog", "<p>other</p>"));
    // A blank title finds nothing, so articles without a title are not taken for one another.
    EXPECT_FALSE(intents.PublishedWithTitle("http://blog", "  "));
    // A plain record of a saved article counts by its title as well.
    ASSERT_TRUE(history.Record({.blog = "http://blog",
                                .source = "http://src/c",
                                .title = Cp936("第三篇"),
                                .time = "2026-01-02 03:04:05",
                                .saved = true,
                                .answer = "ok"}));
    EXPECT_EQ(intents.PublishedWithTitle("http://blog", Cp936("第三篇")), "http://src/c");
}

TEST_F(PublishIntentsTest, SourceFailuresCountPerBlogAndAddressUntilARetry) {
    PublishHistory history;
    ASSERT_TRUE(history.Open(file_));
    PublishIntents intents(history);
    // Each failed run adds a failure for the same address, which is what the count of 3 below adds
    // up.
    for (int run = 0; run < 3; ++run)
        ASSERT_TRUE(intents.RecordSourceFailure("http://blog", "http://src/gone", "404"));
    ASSERT_TRUE(intents.RecordSourceFailure("http://other", "http://src/gone", "404"));
    // A refusal of the blog is no failure at the source.
    const long long refused = intents.RecordPending(Intent("http://src/gone", "t"));
    ASSERT_TRUE(intents.MarkFailed(refused, "refused"));
    EXPECT_EQ(intents.SourceFailures("http://blog/", "http://src/gone"), 3);
    EXPECT_EQ(intents.SourceFailures("http://other", "http://src/gone"), 1);

    const std::vector<HistoryEntry> entries = history.Newest();
    ASSERT_FALSE(entries.empty());
    // Retrying one entry of an address lets all its failures on that blog go.
    EXPECT_TRUE(intents.RetryFailures({entries.back().id}));
    EXPECT_EQ(intents.SourceFailures("http://blog", "http://src/gone"), 0);
    EXPECT_EQ(intents.SourceFailures("http://other", "http://src/gone"), 1);
    EXPECT_EQ(history.Newest().size(), entries.size());  // nothing is forgotten
}

TEST_F(PublishIntentsTest, AClosedHistoryWritesAndFindsNothing) {
    PublishHistory history;
    PublishIntents intents(history);
    // Without an open database there is no row to point to, so the id is 0, which callers have to
    // check before they settle anything.
    EXPECT_EQ(intents.RecordPending(Intent("http://src/a", "t")), 0);
    EXPECT_TRUE(intents.Pending("http://blog", "http://src/a").empty());
    EXPECT_FALSE(intents.RecordSourceFailure("http://blog", "http://src/a", "x"));
    EXPECT_EQ(intents.SourceFailures("http://blog", "http://src/a"), 0);
    EXPECT_FALSE(intents.PublishedWithTitle("http://blog", "t"));
}

// A history as the previous version wrote it (two steps, no states) is upgraded in place: what it
// holds keeps being skipped and its titles count as published.
TEST_F(PublishIntentsTest, TodaysHistoryFileUpgradesInPlace) {
    // The database is written here by SQLite itself, which does not create the folder.
    fs::create_directories(file_.parent_path());
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        const char* previous =
            "CREATE TABLE published (id INTEGER PRIMARY KEY, blog TEXT NOT NULL, source TEXT NOT NULL,"
            " title TEXT NOT NULL, published_at TEXT NOT NULL, saved INTEGER NOT NULL, answer TEXT NOT NULL);"
            "CREATE INDEX published_by_blog_and_source ON published (blog, source);"
            "CREATE TABLE image_copies (blog TEXT NOT NULL, source TEXT NOT NULL, uploaded TEXT NOT NULL,"
            " PRIMARY KEY (blog, source));"
            "INSERT INTO published (blog, source, title, published_at, saved, answer) VALUES"
            " ('http://blog', 'http://src/old', 'Old  Title 春', '2025-01-01 00:00:00', 1, '已保存'),"
            " ('http://blog', 'http://src/refused', 'Refused', '2025-01-01 00:00:00', 0, 'no');"
            "INSERT INTO image_copies VALUES ('http://blog', 'http://img/a.png', 'http://blog/u/a.png');"
            "PRAGMA user_version = 2;";
        ASSERT_EQ(sqlite3_exec(db, previous, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    PublishHistory history;
    ASSERT_TRUE(history.Open(file_));
    PublishIntents intents(history);
    // Rows from before there were states are judged by their saved column: 1 counts as published,
    // 0 does not.
    EXPECT_TRUE(history.WasSaved("http://blog", "http://src/old"));
    EXPECT_FALSE(history.WasSaved("http://blog", "http://src/refused"));
    // The old row holds "Old  Title 春" with two spaces and capitals, in UTF-8 and with no key
    // beside it. The lookup differs in spacing, case and encoding, so rows from the old file must
    // follow the same rule as new ones.
    EXPECT_EQ(intents.PublishedWithTitle("http://blog", Cp936("old title 春")), "http://src/old");
    EXPECT_FALSE(intents.PublishedWithTitle("http://blog", "refused"));
    // A row without a state must not look like a save that was interrupted.
    EXPECT_TRUE(intents.Pending("http://blog", "http://src/old").empty());
    // The old refusal is not counted as a failure at the source either.
    EXPECT_EQ(intents.SourceFailures("http://blog", "http://src/refused"), 0);
    EXPECT_EQ(history.Newest().size(), 2u);
    // Closed first, so that the version and the image copies are then read from the file by a
    // separate connection.
    history.Close();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    // Starts at a value the check below rejects, so a query that returns no row fails the test
    // instead of passing unseen.
    int version = -1;
    sqlite3_exec(
        db, "PRAGMA user_version",
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::atoi(values[0]);
            return 0;
        },
        &version, nullptr);
    // The image table shares the file with the published rows, so its one copy must also come
    // through the upgrade.
    int images = -1;
    sqlite3_exec(
        db, "SELECT count(*) FROM image_copies",
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::atoi(values[0]);
            return 0;
        },
        &images, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(version, kSchemaVersion);
    EXPECT_EQ(images, 1);
}

}  // namespace
}  // namespace history
