#pragma once
// Lets long work on the window thread serve pending window events without knowing the window
// toolkit: the app installs the hook at start-up, the core calls ServeWindowEvents().

#include <functional>

namespace text {

// Installs the hook; the calling thread becomes the window thread. An empty hook uninstalls.
void InstallEventHook(std::function<void()> serveEvents);

// Runs the hook when called on the window thread; does nothing elsewhere or before installation.
void ServeWindowEvents();

// Serves window events for about `milliseconds` (the 500 ms pauses); plain sleep off the window thread.
void PauseServingEvents(int milliseconds);

}  // namespace text
