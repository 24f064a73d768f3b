#include "history/StatementCache.h"

#include <sqlite3.h>

namespace history {

void StatementCache::Use(sqlite3* db) {
    const std::lock_guard lock(mutex_);
    for (const auto& [sql, statement] : kept_) sqlite3_finalize(statement);
    kept_.clear();
    db_ = db;
}

sqlite3_stmt* StatementCache::Take(std::string_view sql) {
    const std::lock_guard lock(mutex_);
    if (const auto kept = kept_.find(sql); kept != kept_.end()) {
        sqlite3_stmt* statement = kept->second;
        kept_.erase(kept);
        return statement;
    }
    sqlite3_stmt* statement = nullptr;
    if (!db_ || sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                   &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

void StatementCache::GiveBack(std::string_view sql, sqlite3_stmt* statement) {
    if (!statement) return;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    const std::lock_guard lock(mutex_);
    if (sqlite3_db_handle(statement) != db_) {
        sqlite3_finalize(statement);
        return;
    }
    kept_.emplace(std::string(sql), statement);
}

}  // namespace history
