#pragma once
// How the program ends. An ordinary close returns from the message loop and ends the process
// normally, so that what the user copied is handed to the desktop's clipboard manager (X11 does that
// only on a normal shutdown). A close during a batch ends the process at once: the worker may still be
// inside a publish. A close while the window thread waits for the blog or a list page (the login, the
// list fetch) ends the process there, instead of leaving it without a window until the request gives
// up.

namespace blog {
class BlogSession;
}

namespace app {

class MainWindow;

// Installs the hook through which long work on the window thread serves window events, and ends the
// process from inside it once the window has been closed.
void InstallWindowEventHook(MainWindow& window);

// After the message loop: releases the process-wide state and, while the session's batch runs, ends
// the process at once. Otherwise returns `status` for the caller to return from main.
int FinishProgram(const blog::BlogSession& session, int status);

}  // namespace app
