#pragma once
// Whether the publishing history can be trusted before a run posts anything. A history that cannot
// be opened, read or written would let every article out again as if it were new, so a run stops
// on it instead of going on without a word; a history that is only busy (another blog's run writing
// to it) is waited for. A damaged file is moved aside rather than deleted: its rows may still be read.

#include <filesystem>
#include <string>

#include "text/Clock.h"

namespace history {

enum class HistoryState {
    Usable,   // opens, reads through and takes a write (or does not exist yet and can be made)
    Busy,     // another connection holds its write lock beyond the wait
    Damaged,  // cannot be opened, read or written: reason says why
};

struct HistoryCheck {
    HistoryState state = HistoryState::Usable;
    std::string reason{};  // UTF-8, when not usable
};

// Reads the whole file and tries a write that it takes back; changes nothing.
HistoryCheck CheckHistoryFile(const std::filesystem::path& file, int busyMilliseconds = 3000);

struct HistoryReset {
    std::filesystem::path movedTo{};  // empty when nothing was moved
    std::string error{};              // UTF-8, when the file could not be moved
};

// Moves the file, and its -journal, -wal and -shm files with it, aside as
// "<name>.damaged-YYYYMMDD-HHMMSS" in the clock's local time (each side file keeping its ending), so
// the next opening starts a new history; a name taken already gets "-2", "-3"….
HistoryReset MoveHistoryAside(const std::filesystem::path& file, const text::Clock& clock);

}  // namespace history
