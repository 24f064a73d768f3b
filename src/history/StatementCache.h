#pragma once
// Prepared statements of one history connection kept for the next call: a batch asks the same few
// questions for every article, and preparing them again each time cost more than running them.

#include <map>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace history {

class StatementCache {
public:
    StatementCache() = default;
    ~StatementCache() { Use(nullptr); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The connection whose statements are kept from now on (none: before it closes); what was kept for
    // the one before is finalized.
    void Use(sqlite3* db);
    // A statement of `sql` for the caller alone, fresh or kept from before; nullptr without a
    // connection or when it cannot be prepared.
    sqlite3_stmt* Take(std::string_view sql);
    // Reset, its bindings cleared (so it holds no read of the database open), and kept; finalized
    // instead when its connection is no longer the one in use.
    void GiveBack(std::string_view sql, sqlite3_stmt* statement);

private:
    std::mutex mutex_;  // guards db_ and kept_: a history may be asked from two threads
    sqlite3* db_ = nullptr;
    std::multimap<std::string, sqlite3_stmt*, std::less<>> kept_;
};

}  // namespace history
