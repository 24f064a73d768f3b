// The yardstick for the program's start-up: a window holding nothing but a web view with an empty page,
// the size of the program's window, started with the browser switches the program itself uses.
#include <unistd.h>

#include <QApplication>
#include <QWebEngineView>

#include "form/ControlTable.h"

int main(int argc, char** argv) {
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --log-level=3");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QWebEngineView view;
    view.setFixedSize(form::kTabWidth, form::kTabHeight);
    view.setHtml(QStringLiteral("<!DOCTYPE html><html><body></body></html>"));
    view.show();
    return QApplication::exec();
}
