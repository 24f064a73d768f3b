#include "editor/BrowserEnvironment.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QtGlobal>

namespace editor {
namespace {

// Adds a Chromium switch to those already set for this process, once.
void AddChromiumFlag(const QByteArray& flag) {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.split(' ').contains(flag)) return;
    if (!flags.isEmpty()) flags += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + flag);
}

}  // namespace

void PrepareBrowserEnvironment(BrowserEnvironmentOptions options) {
    // Qt WebEngine then starts Chromium with --no-sandbox itself.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The editor is a small page; software compositing draws it well and also works on offscreen and
    // virtual displays without a GPU, where GPU start-up only fails noisily.
    AddChromiumFlag("--disable-gpu");
    if (!options.diagnostics) AddChromiumFlag("--log-level=3");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace editor
