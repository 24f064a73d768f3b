#include "editor/BrowserWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <memory>

namespace editor {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPollInterval{10};

// How long one readiness probe may take before the next poll asks again.
constexpr std::chrono::milliseconds kProbeTimeout{2000};

}  // namespace

void ServeEventsFor(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::processEvents();
}

std::optional<QVariant> RunScriptAndWait(QWebEngineView& view, const QString& script,
                                         std::chrono::milliseconds timeout) {
    // The callback may arrive after we gave up and returned; it must not touch our stack then.
    struct Answer {
        bool arrived = false;
        QVariant value;
        QPointer<QEventLoop> waiting;
    };
    auto answer = std::make_shared<Answer>();
    QPointer<QWebEngineView> guardedView(&view);

    QEventLoop loop;
    answer->waiting = &loop;
    QObject::connect(&view, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);

    view.page()->runJavaScript(script, [answer](const QVariant& value) {
        answer->arrived = true;
        answer->value = value;
        if (answer->waiting) answer->waiting->quit();
    });
    timer.start(timeout);
    if (!answer->arrived) loop.exec();
    answer->waiting = nullptr;

    if (!answer->arrived || guardedView.isNull()) return std::nullopt;
    return answer->value;
}

namespace {

// Starts a navigation with `navigate` and waits until the view shows a document that `shown` accepts
// and that document is complete.
bool WaitUntilComplete(QWebEngineView& view, const std::function<void()>& navigate,
                       const std::function<bool()>& shown, std::chrono::milliseconds timeout) {
    QPointer<QWebEngineView> guardedView(&view);
    // A load that was under way before ours may still report its end; only the end of a load that
    // started after our navigation counts.
    bool loadStarted = false;
    bool loadEnded = false;
    QMetaObject::Connection started = QObject::connect(&view, &QWebEngineView::loadStarted, &view, [&] {
        loadStarted = true;
        loadEnded = false;
    });
    QMetaObject::Connection finished =
        QObject::connect(&view, &QWebEngineView::loadFinished, &view, [&](bool) { loadEnded = loadStarted; });
    navigate();

    const Clock::time_point deadline = Clock::now() + timeout;
    bool complete = false;
    while (!complete && Clock::now() < deadline) {
        ServeEventsFor(kPollInterval);
        if (guardedView.isNull()) return false;
        if (!loadEnded || !shown()) continue;
        std::optional<QVariant> state =
            RunScriptAndWait(view, QStringLiteral("document.readyState"), kProbeTimeout);
        if (guardedView.isNull()) return false;
        complete = state && state->toString() == QLatin1String("complete");
    }
    QObject::disconnect(started);
    QObject::disconnect(finished);
    return complete;
}

}  // namespace

bool LoadAndWaitUntilComplete(QWebEngineView& view, const QUrl& url, std::chrono::milliseconds timeout) {
    return WaitUntilComplete(
        view, [&] { view.setUrl(url); }, [&] { return view.url() == url; }, timeout);
}

bool LoadHtmlAndWaitUntilComplete(QWebEngineView& view, const QString& html, const QUrl& baseUrl,
                                  std::chrono::milliseconds timeout) {
    return WaitUntilComplete(
        view, [&] { view.setHtml(html, baseUrl); }, [] { return true; }, timeout);
}

}  // namespace editor
