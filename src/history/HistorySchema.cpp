#include "history/HistorySchema.h"

#include <sqlite3.h>

#include <iterator>
#include <string>
#include <string_view>

#include "history/ArticleKeys.h"
#include "history/BlogKey.h"
#include "text/Cp936.h"

namespace history {
namespace {

// Step n brings version n to version n + 1.
constexpr std::string_view kSteps[] = {
    "CREATE TABLE published ("
    " id INTEGER PRIMARY KEY,"
    " blog TEXT NOT NULL,"
    " source TEXT NOT NULL,"
    " title TEXT NOT NULL,"
    " published_at TEXT NOT NULL,"
    " saved INTEGER NOT NULL,"
    " answer TEXT NOT NULL);"
    "CREATE INDEX published_by_blog_and_source ON published (blog, source);",
    // Which source image was uploaded to which blog, and the address the blog gave it.
    "CREATE TABLE image_copies ("
    " blog TEXT NOT NULL,"
    " source TEXT NOT NULL,"
    " uploaded TEXT NOT NULL,"
    " PRIMARY KEY (blog, source));",
    // Blogs named by their key rather than by the address as typed. Two spellings of one blog become
    // one: its published rows all count, and of two copies of one image either serves.
    "UPDATE published SET blog = blog_key(blog);"
    "UPDATE OR REPLACE image_copies SET blog = blog_key(blog);",
    // The name the copy's bytes were uploaded under (their hash and kind), so that the same bytes
    // found under another address are known as the same image.
    "ALTER TABLE image_copies ADD COLUMN bytes_name TEXT NOT NULL DEFAULT '';"
    "CREATE INDEX image_copies_by_bytes ON image_copies (blog, bytes_name);",
    // Each article is written down as pending before its save goes out, and settled by the answer:
    // a run killed in between leaves the pending row for the next run to check on the blog. The
    // title key and the content fingerprint find the same article under another address; failures
    // at the source are counted apart from the blog's refusals. Rows of older files are published or
    // failed as their saved flag says.
    "ALTER TABLE published ADD COLUMN state TEXT NOT NULL DEFAULT 'failed';"
    "UPDATE published SET state = 'published' WHERE saved = 1;"
    "ALTER TABLE published ADD COLUMN title_key TEXT NOT NULL DEFAULT '';"
    "UPDATE published SET title_key = quillmere_title_key(title);"
    "ALTER TABLE published ADD COLUMN post_date TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE published ADD COLUMN fingerprint TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE published ADD COLUMN article_id TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE published ADD COLUMN source_failure INTEGER NOT NULL DEFAULT 0;"
    "CREATE INDEX published_by_blog_and_title ON published (blog, title_key);"
    "CREATE INDEX published_by_blog_and_fingerprint ON published (blog, fingerprint);",
};
static_assert(std::size(kSteps) == kSchemaVersion);

// quillmere_title_key(title): the title's key (ArticleKeys.h), for the step that adds the column.
void TitleKeyFunction(sqlite3_context* context, int, sqlite3_value** values) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const std::string key =
        bytes ? TitleKeyOfUtf8(std::string_view(bytes, static_cast<size_t>(sqlite3_value_bytes(values[0]))))
              : std::string();
    sqlite3_result_text(context, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

bool Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// blog_key(address) for the steps: BlogKey on the database's UTF-8.
void BlogKeyFunction(sqlite3_context* context, int, sqlite3_value** values) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    if (!bytes) {
        sqlite3_result_null(context);
        return;
    }
    const std::string_view address(bytes, static_cast<size_t>(sqlite3_value_bytes(values[0])));
    const std::string key = text::Cp936ToUtf8(BlogKey(text::Utf8ToCp936(address)));
    sqlite3_result_text(context, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

int UserVersion(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return version;
}

}  // namespace

bool MigrateSchema(sqlite3* db) {
    // Reading the version is the first access to the file: a damaged one fails here.
    int version = UserVersion(db);
    if (version < 0) return false;
    if (sqlite3_create_function_v2(db, "blog_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   BlogKeyFunction, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, "quillmere_title_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   TitleKeyFunction, nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    while (version < kSchemaVersion) {
        if (!Execute(db, "BEGIN IMMEDIATE")) return false;
        // Another program may have moved it on while this one waited for the write lock.
        version = UserVersion(db);
        if (version < 0 || version >= kSchemaVersion) {
            Execute(db, "COMMIT");
            return version >= kSchemaVersion;
        }
        const std::string sql =
            std::string(kSteps[version]) + "PRAGMA user_version = " + std::to_string(version + 1) + ";";
        if (!Execute(db, sql.c_str()) || !Execute(db, "COMMIT")) {
            Execute(db, "ROLLBACK");
            return false;
        }
        ++version;
    }
    return true;
}

}  // namespace history
