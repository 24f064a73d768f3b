// quillmere-render: renders the pages asked for on standard input (one request a line) and answers
// each on standard output (RenderProtocol.h). Runs without a display.

#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "editor/BrowserEnvironment.h"
#include "render/PageRenderer.h"
#include "render/RequestReader.h"

namespace {

bool WriteAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The browser's switches: a windowless page still runs its timers at full speed, its script memory
// is capped (beyond the cap its renderer ends, and that page fails), and the proxy is the process's.
// Chromium takes them from the environment, beside those the editor's set-up adds.
void AddBrowserSwitches(int argc, char** argv) {
    std::string switches =
        "--disable-background-timer-throttling --disable-renderer-backgrounding "
        "--js-flags=--max-old-space-size=256";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A proxy address is one word; anything else would add switches of its own.
        if (argument.starts_with("--proxy=") && argument.size() > 8 &&
            argument.find_first_of(" \t\r\n") == std::string::npos) {
            switches += " --proxy-server=" + argument.substr(8);
            // The collector's plain requests take the proxy for every host, loopback included.
            switches += " --proxy-bypass-list=<-loopback>";
        }
    }
    const QByteArray present = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", present.isEmpty()
                                              ? QByteArray::fromStdString(switches)
                                              : present + ' ' + QByteArray::fromStdString(switches));
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    editor::PrepareBrowserEnvironment({.diagnostics = std::getenv("QUILLMERE_DIAGNOSTICS") != nullptr});

    AddBrowserSwitches(argc, argv);
    // Its own switches are not the browser's business.
    int appArgc = 1;
    QApplication app(appArgc, argv);

    render::PageRenderer renderer([](const std::string& bytes) {
        if (!WriteAll(bytes)) QCoreApplication::exit(0);
    });
    render::RequestReader reader;
    QObject::connect(&reader, &render::RequestReader::lineRead, &renderer, &render::PageRenderer::Take);
    QObject::connect(&reader, &render::RequestReader::ended, &renderer, &render::PageRenderer::QuitWhenDone);
    return app.exec();
}
