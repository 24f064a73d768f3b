#pragma once
// One prepared statement of the history database, finalized when it goes out of scope, or taken from
// the history's kept statements and given back to them. Texts are bound and read as program text; the
// database holds them as UTF-8.

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "history/PublishHistory.h"
#include "history/StatementCache.h"
#include "text/Cp936.h"

namespace history {

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (db && sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
    }
    // `sql` is a literal: the statements asked again and again are kept.
    Statement(PublishHistory& history, const char* sql)
        : cache_(&history.Statements()), sql_(sql), statement_(cache_->Take(sql_)) {}
    ~Statement() {
        if (cache_) {
            cache_->GiveBack(sql_, statement_);
        } else {
            sqlite3_finalize(statement_);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ready() const { return statement_ != nullptr; }
    void BindText(int index, std::string_view programText) {
        const std::string utf8 = text::Cp936ToUtf8(programText);
        sqlite3_bind_text(statement_, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    // Keys made in UTF-8 already (see ArticleKeys.h).
    void BindUtf8(int index, std::string_view utf8) {
        sqlite3_bind_text(statement_, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    void BindInt(int index, long long value) { sqlite3_bind_int64(statement_, index, value); }
    int Step() { return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE; }
    bool Run() { return Step() == SQLITE_DONE; }
    // Ready to run again with new bindings.
    void Reset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    std::string Text(int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        if (!bytes) return {};
        return text::Utf8ToCp936(
            std::string_view(bytes, static_cast<size_t>(sqlite3_column_bytes(statement_, column))));
    }
    long long Int(int column) { return sqlite3_column_int64(statement_, column); }

private:
    StatementCache* cache_ = nullptr;
    std::string_view sql_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace history
