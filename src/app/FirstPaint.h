#pragma once
// The window painted before the slow part of start-up, so that the user sees it at once rather than
// an empty frame while the editor's page comes.

#include <chrono>

class QWidget;

namespace app {

// Serves events until `window` has been painted once, for at most `limit`; whether it was.
bool ServeEventsUntilPainted(QWidget& window, std::chrono::milliseconds limit);

}  // namespace app
