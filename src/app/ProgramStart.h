#pragma once

namespace app {

class MainWindow;

// The process entry: builds the window, runs the message loop and returns when the window closed.
int ProgramStart(int argc, char** argv);

// Runs once the window and all its controls exist.
void OnMainWindowCreated(MainWindow& window);

// Releases the process-wide state, once, after the message loop has returned.
void ProgramShutdown();

}  // namespace app
