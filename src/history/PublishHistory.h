#pragma once
// What was published where: one row per article the batch posted, kept in an SQLite database of the
// user's own beside the configurations. The batch asks it whether a source address was already saved
// to a blog and records every post; the history dialog lists, filters and forgets entries.
//
// Texts go in and come out as program text; the database holds them as UTF-8. Every failure gives
// false or an empty answer; whether a run may start on the file at all is for HistoryTrust.h to say.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "history/BlogKey.h"
#include "history/StatementCache.h"

struct sqlite3;

namespace history {

struct HistoryEntry {
    long long id = 0;    // given by the database; ignored by Record
    std::string blog;    // the blog's site address; read back as its BlogKey
    std::string source;  // the article's address as it stood in the queue
    std::string title;
    std::string time;    // "YYYY-MM-DD HH:MM:SS", local time of the post
    bool saved = false;  // the blog answered with its success
    std::string answer;  // the blog's answer in words: its reason when it refused
};

class PublishHistory {
public:
    PublishHistory() = default;
    ~PublishHistory();
    PublishHistory(const PublishHistory&) = delete;
    PublishHistory& operator=(const PublishHistory&) = delete;

    // Another window or a batch runner may be writing: this long is waited for its lock.
    static constexpr int kDefaultBusyMilliseconds = 3000;

    // Opens or creates the database and brings its tables up to date. False when it cannot be used
    // (locked, damaged, a folder that may not be written); the history is then closed.
    bool Open(const std::filesystem::path& file, int busyMilliseconds = kDefaultBusyMilliseconds);
    bool IsOpen() const { return db_ != nullptr; }
    void Close();

    bool Record(const HistoryEntry& entry);
    // Whether the source address was saved to this blog before.
    bool WasSaved(std::string_view blog, std::string_view source);
    // Newest first, at most `limit` entries; a non-empty filter keeps the entries whose blog, source
    // or title contains it.
    std::vector<HistoryEntry> Newest(std::string_view filter = {}, int limit = 10000);
    // The blogs that have entries, in the order of their first entry.
    std::vector<std::string> Blogs();
    bool Forget(const std::vector<long long>& ids);
    bool ForgetBlog(std::string_view blog);

    // For tables that other features keep in the same database (see HistorySchema.h).
    sqlite3* Database() const { return db_; }
    StatementCache& Statements() { return statements_; }

private:
    void UseWriteAheadLog();

    sqlite3* db_ = nullptr;
    StatementCache statements_;  // of db_
};

// The history's file: publishing-history.sqlite in the user's data folder, beside the configurations.
// Empty when no home folder is known.
std::filesystem::path DefaultHistoryFile();

}  // namespace history
