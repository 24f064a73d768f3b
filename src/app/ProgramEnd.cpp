#include "app/ProgramEnd.h"

#include <QApplication>
#include <QPointer>
#include <cstdio>
#include <cstdlib>

#include "app/MainWindow.h"
#include "app/ProgramStart.h"
#include "blog/BlogSession.h"
#include "text/EventHook.h"

namespace app {
namespace {

[[noreturn]] void EndNow(int status) {
    ProgramShutdown();
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace

void InstallWindowEventHook(MainWindow& window) {
    // Set when the user closes the window; only the window thread reads or writes it.
    static bool windowClosed = false;
    windowClosed = false;
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &window, [] { windowClosed = true; });
    text::InstallEventHook([] {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // The close arrived while a handler waits; unwinding it would take the request's whole time-out.
        if (windowClosed) EndNow(0);
    });
}

int FinishProgram(const blog::BlogSession& session, int status) {
    // The run is the session's from the press to its last log line.
    if (session.RunInProgress()) EndNow(status);
    ProgramShutdown();
    text::InstallEventHook({});
    return status;
}

}  // namespace app
