/*
 * Fills a history through the program's own history class and then spoils the file on disk in the
 * way asked for. The folder case returns early because it needs no database; the other three start
 * from the same filled file. The history object lives in an inner block so that it is destroyed
 * before the file is cut, overwritten or locked.
 */
#include "support/DamagedHistory.h"

#include <sqlite3.h>

#include "history/PublishHistory.h"
#include "support/TemporaryHome.h"

namespace test_support {

namespace fs = std::filesystem;

std::string_view DamageName(HistoryDamage damage) {
    switch (damage) {
        case HistoryDamage::Truncated:
            return "truncated";
        case HistoryDamage::Garbage:
            return "garbage";
        case HistoryDamage::FolderInItsPlace:
            return "a folder in its place";
        case HistoryDamage::ReadOnly:
            return "read-only";
    }
    // Reached just by a value outside the enumerators.
    return "?";
}

void WriteDamagedHistory(const fs::path& file, HistoryDamage damage, std::string_view blog,
                         std::string_view savedSource) {
    fs::create_directories(file.parent_path());
    if (damage == HistoryDamage::FolderInItsPlace) {
        fs::create_directories(file);
        WriteBytes(file / "note.txt", "not a history");
        return;
    }
    {
        history::PublishHistory history;
        history.Open(file);
        // The long title gives the rows bulk: 401 rows with 200 bytes each make 80,200 bytes of
        // titles alone.
        const auto saved = [&](std::string_view source) {
            history.Record({.blog = std::string(blog),
                            .source = std::string(source),
                            .title = std::string(200, 't'),
                            .time = "2026-01-02 03:04:05",
                            .saved = true,
                            .answer = "ok"});
        };
        // One transaction: row by row, each would wait for the disk.
        sqlite3_exec(history.Database(), "BEGIN", nullptr, nullptr, nullptr);
        saved(savedSource);
        for (int row = 0; row < 400; ++row) saved("http://src.test/filler/" + std::to_string(row));
        sqlite3_exec(history.Database(), "COMMIT", nullptr, nullptr, nullptr);
    }
    switch (damage) {
        case HistoryDamage::Truncated:
            fs::resize_file(file, fs::file_size(file) / 2);
            break;
        case HistoryDamage::Garbage:
            // The size is read before the write, so the filler is as long as the history was.
            WriteBytes(file, std::string(fs::file_size(file), 'x'));
            break;
        case HistoryDamage::ReadOnly:
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            break;
        // Already served by the early return; named here so that the switch covers the whole enum.
        case HistoryDamage::FolderInItsPlace:
            break;
    }
}

}  // namespace test_support
