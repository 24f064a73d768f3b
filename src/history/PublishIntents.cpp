#include "history/PublishIntents.h"

#include <sqlite3.h>

#include "history/ArticleKeys.h"
#include "history/HistoryStatement.h"

namespace history {
namespace {

// The states of a row: 'pending', 'published', 'failed'. source_failure: 0 for a row of the blog's,
// 1 for a failure at the source that counts against the address, 2 for one the user let go.
constexpr std::string_view kPublished = "published";
constexpr std::string_view kFailed = "failed";

std::string NowText(const text::Clock& clock) {
    return text::DateTimeText(clock.LocalNow(), "-", ":", 3);
}

bool Settle(PublishHistory& history, long long id, std::string_view state, std::string_view articleId,
            std::string_view answer) {
    Statement update(history,
                     "UPDATE published SET state = ?1, saved = ?2, article_id = ?3, answer = ?4"
                     " WHERE id = ?5 AND state = 'pending'");
    if (!update.Ready() || id <= 0) return false;
    update.BindUtf8(1, state);
    update.BindInt(2, state == kPublished ? 1 : 0);
    update.BindText(3, articleId);
    update.BindText(4, answer);
    update.BindInt(5, id);
    return update.Run() && sqlite3_changes(history.Database()) == 1;
}

std::optional<std::string> PublishedSource(PublishHistory& history, const char* sql, std::string_view blog,
                                           std::string_view key) {
    if (key.empty()) return std::nullopt;
    Statement query(history, sql);
    if (!query.Ready()) return std::nullopt;
    query.BindText(1, BlogKey(blog));
    query.BindUtf8(2, key);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    return query.Text(0);
}

}  // namespace

long long PublishIntents::RecordPending(const PublishIntent& intent) {
    sqlite3* db = history_.Database();
    Statement insert(
        history_,
        "INSERT INTO published (blog, source, title, published_at, saved, answer, state,"
        " title_key, post_date, fingerprint) VALUES (?1, ?2, ?3, ?4, 0, '', 'pending', ?5, ?6, ?7)");
    if (!insert.Ready()) return 0;
    insert.BindText(1, BlogKey(intent.blog));
    insert.BindText(2, intent.source);
    insert.BindText(3, intent.title);
    insert.BindText(4, NowText(clock_));
    insert.BindUtf8(5, TitleKey(intent.title));
    insert.BindText(6, intent.postDate);
    insert.BindUtf8(7, ContentFingerprint(intent.content));
    if (!insert.Run()) return 0;
    return sqlite3_last_insert_rowid(db);
}

bool PublishIntents::MarkPublished(long long id, std::string_view articleId, std::string_view answer) {
    return Settle(history_, id, kPublished, articleId, answer);
}

bool PublishIntents::MarkFailed(long long id, std::string_view answer) {
    return Settle(history_, id, kFailed, {}, answer);
}

std::vector<PendingArticle> PublishIntents::Pending(std::string_view blog, std::string_view source) {
    Statement query(history_,
                    "SELECT id, title, post_date FROM published"
                    " WHERE blog = ?1 AND source = ?2 AND state = 'pending' ORDER BY id");
    std::vector<PendingArticle> pending;
    if (!query.Ready()) return pending;
    query.BindText(1, BlogKey(blog));
    query.BindText(2, source);
    while (query.Step() == SQLITE_ROW)
        pending.push_back({.id = query.Int(0), .title = query.Text(1), .postDate = query.Text(2)});
    return pending;
}

std::optional<std::string> PublishIntents::PublishedWithTitle(std::string_view blog,
                                                              std::string_view programTitle) {
    return PublishedSource(history_,
                           "SELECT source FROM published WHERE blog = ?1 AND title_key = ?2"
                           " AND state = 'published' ORDER BY id LIMIT 1",
                           blog, TitleKey(programTitle));
}

std::optional<std::string> PublishIntents::PublishedWithContent(std::string_view blog,
                                                                std::string_view programContent) {
    return PublishedSource(history_,
                           "SELECT source FROM published WHERE blog = ?1 AND fingerprint = ?2"
                           " AND state = 'published' ORDER BY id LIMIT 1",
                           blog, ContentFingerprint(programContent));
}

bool PublishIntents::RecordSourceFailure(std::string_view blog, std::string_view source,
                                         std::string_view reason) {
    Statement insert(history_,
                     "INSERT INTO published (blog, source, title, published_at, saved, answer, state,"
                     " source_failure) VALUES (?1, ?2, '', ?3, 0, ?4, 'failed', 1)");
    if (!insert.Ready()) return false;
    insert.BindText(1, BlogKey(blog));
    insert.BindText(2, source);
    insert.BindText(3, NowText(clock_));
    insert.BindText(4, reason);
    return insert.Run();
}

int PublishIntents::SourceFailures(std::string_view blog, std::string_view source) {
    Statement query(history_,
                    "SELECT count(*) FROM published WHERE blog = ?1 AND source = ?2 AND source_failure = 1");
    if (!query.Ready()) return 0;
    query.BindText(1, BlogKey(blog));
    query.BindText(2, source);
    return query.Step() == SQLITE_ROW ? static_cast<int>(query.Int(0)) : 0;
}

bool PublishIntents::RetryFailures(const std::vector<long long>& ids) {
    Statement update(history_,
                     "UPDATE published SET source_failure = 2 WHERE source_failure = 1 AND EXISTS ("
                     " SELECT 1 FROM published AS chosen WHERE chosen.id = ?1"
                     " AND chosen.blog = published.blog AND chosen.source = published.source)");
    bool ok = update.Ready();
    for (long long id : ids) {
        if (!ok) break;
        update.Reset();
        update.BindInt(1, id);
        ok = update.Run();
    }
    return ok;
}

}  // namespace history
