#include "history/HistoryTrust.h"

#include <sqlite3.h>

#include <array>
#include <optional>
#include <system_error>

namespace history {
namespace {

namespace fs = std::filesystem;

// The files SQLite keeps beside a database while it writes or after a crash: they belong to it.
constexpr std::array<std::string_view, 3> kSideFiles = {"-journal", "-wal", "-shm"};

HistoryCheck Damaged(std::string reason) {
    return {.state = HistoryState::Damaged, .reason = std::move(reason)};
}

// SQLite's result in words for the user, its own message after it.
std::string Reason(sqlite3* db, int code) {
    std::string words;
    switch (code & 0xff) {
        case SQLITE_NOTADB:
            words = "不是数据库文件";
            break;
        case SQLITE_CORRUPT:
            words = "数据库文件已损坏";
            break;
        case SQLITE_READONLY:
            words = "文件只能读，不能写";
            break;
        case SQLITE_CANTOPEN:
            words = "无法打开文件";
            break;
        case SQLITE_PERM:
            words = "没有访问权限";
            break;
        case SQLITE_FULL:
            words = "磁盘已满";
            break;
        case SQLITE_IOERR:
            words = "读写出错";
            break;
        default:
            words = "无法使用";
            break;
    }
    return words + " (" + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) + ")";
}

bool Busy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

class Connection {
public:
    ~Connection() { sqlite3_close_v2(db_); }
    sqlite3*& Handle() { return db_; }
    sqlite3* operator->() const { return db_; }
    sqlite3* Get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// The file's place before SQLite sees it: what SQLite would take for another file or create anew.
std::optional<HistoryCheck> CheckPlace(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (status.type() == fs::file_type::not_found) {
        fs::create_directories(file.parent_path(), error);
        if (!fs::is_directory(file.parent_path(), error))
            return Damaged("所在的文件夹无法建立 (its folder cannot be made)");
        return std::nullopt;
    }
    if (error) return Damaged("无法查看文件 (" + error.message() + ")");
    if (fs::is_directory(fs::status(file, error)))
        return Damaged("这里是一个文件夹，不是文件 (a folder stands in its place)");
    if (!fs::is_regular_file(fs::status(file, error))) return Damaged("不是普通文件 (not a regular file)");
    // Made read-only on purpose: also the administrator, whom the system would let write, leaves it so.
    constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((fs::status(file, error).permissions() & kWrite) == fs::perms::none)
        return Damaged("文件是只读的 (the file is read-only)");
    return std::nullopt;
}

// "YYYYMMDD-HHMMSS" in the local time.
std::string Stamp(const text::Clock& clock) {
    const text::DateTime now = clock.LocalNow();
    return text::DateTimeText(now, "", "", 2) + "-" + text::DateTimeText(now, "", "", 1);
}

}  // namespace

HistoryCheck CheckHistoryFile(const fs::path& file, int busyMilliseconds) {
    if (file.empty()) return Damaged("没有用户的数据文件夹 (no data folder of the user's)");
    if (std::optional<HistoryCheck> place = CheckPlace(file)) return *place;
    Connection db;
    const int opened =
        sqlite3_open_v2(file.c_str(), &db.Handle(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) return Damaged(Reason(db.Get(), opened));
    // SQLite falls back to reading only when the system refuses the write.
    if (sqlite3_db_readonly(db.Get(), "main") == 1)
        return Damaged("文件只能读，不能写 (the file is read-only)");
    sqlite3_busy_timeout(db.Get(), busyMilliseconds);

    // Every page read: a file cut short or overwritten in the middle fails here, not in the middle of
    // a run.
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db.Get(), "PRAGMA quick_check", -1, &check, nullptr);
    std::string verdict;
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
        if (code == SQLITE_ROW) {
            if (const unsigned char* text = sqlite3_column_text(check, 0))
                verdict = reinterpret_cast<const char*>(text);
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(check);
    if (Busy(code)) return {.state = HistoryState::Busy};
    if (code != SQLITE_OK && code != SQLITE_DONE) return Damaged(Reason(db.Get(), code));
    if (verdict != "ok" && !verdict.empty()) return Damaged("数据库文件已损坏 (" + verdict + ")");

    // A write that is taken back: the file, its folder (for the journal) and the disk must take one.
    code = sqlite3_exec(db.Get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (Busy(code)) return {.state = HistoryState::Busy};
    if (code != SQLITE_OK) return Damaged(Reason(db.Get(), code));
    code = sqlite3_exec(db.Get(), "CREATE TABLE quillmere_write_check (x); DROP TABLE quillmere_write_check;",
                        nullptr, nullptr, nullptr);
    const std::string failure = code == SQLITE_OK ? std::string() : Reason(db.Get(), code);
    sqlite3_exec(db.Get(), "ROLLBACK", nullptr, nullptr, nullptr);
    if (Busy(code)) return {.state = HistoryState::Busy};
    if (code != SQLITE_OK) return Damaged(failure);
    return {};
}

HistoryReset MoveHistoryAside(const fs::path& file, const text::Clock& clock) {
    const std::string stamp = Stamp(clock);
    fs::path aside;
    std::error_code error;
    for (int attempt = 1;; ++attempt) {
        aside = file;
        aside += ".damaged-" + stamp + (attempt == 1 ? "" : "-" + std::to_string(attempt));
        if (!fs::exists(fs::symlink_status(aside, error))) break;
    }
    // A rename keeps the damaged file as it is, on the same disk, and cannot leave half of it behind.
    fs::rename(file, aside, error);
    if (error)
        return {.movedTo = {}, .error = "无法移开 (cannot move) " + file.string() + ": " + error.message()};
    for (const std::string_view side : kSideFiles) {
        fs::path from = file, to = aside;
        from += std::string(side);
        to += std::string(side);
        std::error_code sideError;
        if (fs::exists(fs::symlink_status(from, sideError))) fs::rename(from, to, sideError);
        // A side file left behind would be taken for the new history's own: better none at all.
        if (sideError) fs::remove(from, sideError);
    }
    return {.movedTo = aside, .error = {}};
}

}  // namespace history
