#include "history/PublishHistory.h"

#include <sqlite3.h>

#include "form/DataDirectory.h"
#include "history/ArticleKeys.h"
#include "history/HistorySchema.h"
#include "history/HistoryStatement.h"
#include "text/Cp936.h"

namespace history {

PublishHistory::~PublishHistory() {
    Close();
}

void PublishHistory::Close() {
    statements_.Use(nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PublishHistory::Open(const std::filesystem::path& file, int busyMilliseconds) {
    Close();
    if (file.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, busyMilliseconds);
    if (!MigrateSchema(db_)) {
        Close();
        return false;
    }
    UseWriteAheadLog();
    statements_.Use(db_);
    return true;
}

// Each article costs two commits (pending, then settled): in the write-ahead log they need no wait
// for the disk. A killed process loses nothing committed; a power loss may cost the last commits,
// never the file. A file that cannot switch (another connection holds it) stays as it is.
void PublishHistory::UseWriteAheadLog() {
    Statement mode(db_, "PRAGMA journal_mode = WAL");
    if (mode.Step() == SQLITE_ROW && mode.Text(0) == "wal")
        sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
}

bool PublishHistory::Record(const HistoryEntry& entry) {
    Statement insert(
        *this,
        "INSERT INTO published (blog, source, title, published_at, saved, answer, state, title_key)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, CASE ?5 WHEN 1 THEN 'published' ELSE 'failed' END, ?7)");
    if (!insert.Ready()) return false;
    insert.BindText(1, BlogKey(entry.blog));
    insert.BindText(2, entry.source);
    insert.BindText(3, entry.title);
    insert.BindText(4, entry.time);
    insert.BindInt(5, entry.saved ? 1 : 0);
    insert.BindText(6, entry.answer);
    insert.BindUtf8(7, TitleKey(entry.title));
    return insert.Run();
}

bool PublishHistory::WasSaved(std::string_view blog, std::string_view source) {
    Statement query(*this, "SELECT 1 FROM published WHERE blog = ?1 AND source = ?2 AND saved = 1 LIMIT 1");
    if (!query.Ready()) return false;
    query.BindText(1, BlogKey(blog));
    query.BindText(2, source);
    return query.Step() == SQLITE_ROW;
}

std::vector<HistoryEntry> PublishHistory::Newest(std::string_view filter, int limit) {
    // instr() rather than LIKE: the filter is plain text, its "%" and "_" mean themselves.
    Statement query(*this,
                    "SELECT id, blog, source, title, published_at, saved, answer FROM published"
                    " WHERE ?1 = '' OR instr(blog, ?1) > 0 OR instr(source, ?1) > 0 OR instr(title, ?1) > 0"
                    " ORDER BY id DESC LIMIT ?2");
    std::vector<HistoryEntry> entries;
    if (!query.Ready()) return entries;
    query.BindText(1, filter);
    query.BindInt(2, limit);
    while (query.Step() == SQLITE_ROW) {
        entries.push_back({.id = query.Int(0),
                           .blog = query.Text(1),
                           .source = query.Text(2),
                           .title = query.Text(3),
                           .time = query.Text(4),
                           .saved = query.Int(5) != 0,
                           .answer = query.Text(6)});
    }
    return entries;
}

std::vector<std::string> PublishHistory::Blogs() {
    Statement query(*this, "SELECT blog FROM published GROUP BY blog ORDER BY min(id)");
    std::vector<std::string> blogs;
    while (query.Ready() && query.Step() == SQLITE_ROW) blogs.push_back(query.Text(0));
    return blogs;
}

bool PublishHistory::Forget(const std::vector<long long>& ids) {
    if (!db_ || sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    Statement erase(*this, "DELETE FROM published WHERE id = ?1");
    bool ok = erase.Ready();
    for (long long id : ids) {
        if (!ok) break;
        erase.Reset();
        erase.BindInt(1, id);
        ok = erase.Run();
    }
    sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

bool PublishHistory::ForgetBlog(std::string_view blog) {
    Statement erase(*this, "DELETE FROM published WHERE blog = ?1");
    if (!erase.Ready()) return false;
    erase.BindText(1, BlogKey(blog));
    return erase.Run();
}

std::filesystem::path DefaultHistoryFile() {
    const std::string folder = form::UserDataFolder();
    if (folder.empty()) return {};
    return std::filesystem::path(folder) / "publishing-history.sqlite";
}

}  // namespace history
