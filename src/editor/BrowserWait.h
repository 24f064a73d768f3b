#pragma once
// Synchronous waits on the browser control. The browser answers asynchronously; these helpers serve
// window events (so the window stays responsive) until the answer is there or a time-out passes.

#include <QString>
#include <QUrl>
#include <QVariant>
#include <chrono>
#include <optional>

class QWebEngineView;

namespace editor {

// Lets `duration` pass while serving window events, then serves whatever is still pending.
void ServeEventsFor(std::chrono::milliseconds duration);

// Runs the script in the page's own script world and returns its result, or nullopt when no result
// came within the time-out (or the view went away meanwhile).
std::optional<QVariant> RunScriptAndWait(QWebEngineView& view, const QString& script,
                                         std::chrono::milliseconds timeout);

// Navigates the view to `url` and waits, polling every 10 ms, until that document's ready state is
// "complete": also when its scripts or style sheets failed to load. False after the time-out.
bool LoadAndWaitUntilComplete(QWebEngineView& view, const QUrl& url, std::chrono::milliseconds timeout);

// The same for a page given as text, whose relative addresses resolve against baseUrl.
bool LoadHtmlAndWaitUntilComplete(QWebEngineView& view, const QString& html, const QUrl& baseUrl,
                                  std::chrono::milliseconds timeout);

}  // namespace editor
