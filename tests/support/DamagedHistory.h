#pragma once
// Publishing histories a run must not trust, as users' disks leave them: cut short, overwritten,
// replaced by a folder, made read-only. Each holds (or held) saved rows, so a run that went on
// without it would post those articles again.

#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

enum class HistoryDamage { Truncated, Garbage, FolderInItsPlace, ReadOnly };
inline constexpr HistoryDamage kHistoryDamages[] = {HistoryDamage::Truncated, HistoryDamage::Garbage,
                                                    HistoryDamage::FolderInItsPlace, HistoryDamage::ReadOnly};

std::string_view DamageName(HistoryDamage damage);

// Writes a history with the source saved to the blog (and enough other rows to span many pages),
// then damages the file so.
void WriteDamagedHistory(const std::filesystem::path& file, HistoryDamage damage, std::string_view blog,
                         std::string_view savedSource);

}  // namespace test_support
