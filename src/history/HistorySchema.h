#pragma once
// The history database's tables, versioned by SQLite's user_version. Each step brings a database from
// one version to the next inside one transaction; a feature that keeps a table of its own here adds
// the next step at the end of the list in HistorySchema.cpp. A database from a newer program (a
// higher version) is used as it is: the tables this program knows are still there.

struct sqlite3;

namespace history {

inline constexpr int kSchemaVersion = 5;

// True when the database is at kSchemaVersion or above afterwards.
bool MigrateSchema(sqlite3* db);

}  // namespace history
