#pragma once
// The runner holds the blog's password in memory for the whole run (it logs in again when a session
// ends), so no core dump of it may be written and no other process of the user's may read its memory.

namespace batchrun {

// Marks the process not dumpable (which also keeps debuggers of the same user and /proc/<pid>/mem
// out) and sets its core file limit to zero. False when the system refused; the caller says so.
bool KeepOutOfCoreDumps();

}  // namespace batchrun
