#pragma once
// What the embedded browser needs from the process before the QApplication exists.

namespace editor {

// Call first thing in main, before the QApplication is created. As root, Chromium refuses to start
// with its sandbox, so the sandbox is switched off for this process only. Also shares OpenGL
// contexts between windows, which Qt WebEngine requires to be set before the application object.
void PrepareBrowserEnvironment();

}  // namespace editor
