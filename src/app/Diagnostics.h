#pragma once
// What the program prints on its own streams. A user who starts it from a terminal sees nothing on a
// normal start: Qt and the browser engine report their set-up (as root also the switched-off
// sandbox) on every start. Setting QUILLMERE_DIAGNOSTICS to a non-empty value lets all of it through.

namespace app {

inline constexpr char kDiagnosticsVariable[] = "QUILLMERE_DIAGNOSTICS";

bool DiagnosticsWanted();

// Call before anything of Qt runs: unless diagnostics are wanted, Qt's messages are dropped.
void KeepDiagnosticsQuiet();

}  // namespace app
