#include "history/ImageCopies.h"

#include "history/HistoryStatement.h"

namespace history {

std::optional<std::string> ImageCopies::Find(std::string_view blog, std::string_view source) {
    Statement query(history_, "SELECT uploaded FROM image_copies WHERE blog = ?1 AND source = ?2");
    if (!query.Ready()) return std::nullopt;
    query.BindText(1, BlogKey(blog));
    query.BindText(2, source);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    return query.Text(0);
}

std::optional<std::string> ImageCopies::FindBytes(std::string_view blog, std::string_view bytesName) {
    // Copies remembered before the bytes were named have an empty name, which names no bytes.
    if (bytesName.empty()) return std::nullopt;
    Statement query(history_,
                    "SELECT uploaded FROM image_copies WHERE blog = ?1 AND bytes_name = ?2 LIMIT 1");
    if (!query.Ready()) return std::nullopt;
    query.BindText(1, BlogKey(blog));
    query.BindText(2, bytesName);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    return query.Text(0);
}

bool ImageCopies::Remember(std::string_view blog, std::string_view source, std::string_view bytesName,
                           std::string_view uploaded) {
    Statement insert(history_,
                     "INSERT OR REPLACE INTO image_copies (blog, source, bytes_name, uploaded)"
                     " VALUES (?1, ?2, ?3, ?4)");
    if (!insert.Ready()) return false;
    insert.BindText(1, BlogKey(blog));
    insert.BindText(2, source);
    insert.BindText(3, bytesName);
    insert.BindText(4, uploaded);
    return insert.Run();
}

}  // namespace history
