#pragma once
// What the embedded browser needs from the process before the QApplication exists.

namespace editor {

struct BrowserEnvironmentOptions {
    // Chromium's own log lines (its helper processes write them straight to the error stream) are
    // kept to fatal ones unless diagnostics are wanted.
    bool diagnostics = true;
};

// Call first thing in main, before the QApplication is created. As root, Chromium refuses to start
// with its sandbox, so the sandbox is switched off for this process only. Also shares OpenGL
// contexts between windows, which Qt WebEngine requires to be set before the application object.
void PrepareBrowserEnvironment(BrowserEnvironmentOptions options = {});

}  // namespace editor
