#include "app/ProgramStart.h"

#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "app/ChineseTranslation.h"
#include "app/CjkFont.h"
#include "app/DamagedFiles.h"
#include "app/Diagnostics.h"
#include "app/FileDialogFitting.h"
#include "app/FirstPaint.h"
#include "app/MainWindow.h"
#include "app/ProcessState.h"
#include "app/ProgramEnd.h"
#include "app/QtDialogs.h"
#include "editor/BrowserEnvironment.h"
#include "form/DataDirectory.h"
#include "text/EventHook.h"

namespace app {
namespace {

// Long enough for a loaded machine to paint the window, short enough that a display that never answers
// costs little.
constexpr std::chrono::milliseconds kFirstPaintLimit{500};

std::unique_ptr<ProcessState> processState;
std::once_flag shutdownOnce;

// Chinese text needs a CJK face; the system default on a bare Linux desktop may have none.
void UseReadableDefaultFont() {
    const QString family = YaHeiLikeFamily();
    if (family.isEmpty()) return;
    QFont font(family);
    font.setPixelSize(12);
    QApplication::setFont(font);
}

// The configuration list file lives in the current folder. An installed program started from the
// desktop would write it into the root of the home folder; it goes beside its other files instead.
void KeepListFileInDataFolder(const form::ProgramFolders& folders) {
    if (folders.data != folders.run && ::chdir(folders.data.c_str()) != 0) {
        // Stays where it was started: the list file then goes there, as for a portable program.
    }
}

}  // namespace

int ProgramStart(int argc, char** argv) {
    KeepDiagnosticsQuiet();
    const form::ProgramFolders folders = form::ThisProgramsFolders();
    KeepListFileInDataFolder(folders);
    editor::PrepareBrowserEnvironment({.diagnostics = DiagnosticsWanted()});
    processState = std::make_unique<ProcessState>(folders);

    QApplication application(argc, argv);
    // The desktop matches the window to the installed desktop entry and its icon by this name; a
    // portable folder has no icon in the theme and keeps the default.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quillmere.Quillmere"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.quillmere.Quillmere")));
    UseReadableDefaultFont();
    InstallChineseTranslation(application);
    InstallFileDialogFitting(application);
    LoadSkinEngine(*processState);

    QtDialogs dialogs(folders.data);
    MainWindow window(dialogs, MakeEditorBrowser());
    InstallWindowEventHook(window);
    InstallHandlers(window.Model(), *processState);
    window.show();
    window.CenterOnScreen();
    ServeEventsUntilPainted(window, kFirstPaintLimit);
    OnMainWindowCreated(window);

    // The editor page is loaded while events are served, so the user may already have closed the
    // window; the loop would then wait for a quit that has passed.
    const int status = window.isVisible() ? QApplication::exec() : 0;
    // Returns only when no batch is running; the window and the application then close down in order.
    return FinishProgram(processState->blogSession, status);
}

void OnMainWindowCreated(MainWindow& window) {
    ProcessState& state = *processState;
    // Looked at before anything is read, said once the window stands.
    const std::vector<StartFile> startFiles = CheckStartFiles(state.folders);
    SetTabIcons(window, state);
    PrepareEditor(window, state);
    CopySiteAddress(window.Model(), state);
    LoadRememberedAccounts(window.Model(), state);
    LoadConfigurationNames(window.Model());
    InstallCollectFeatures(window, state);
    ApplyWindowSkin(*qApp, state);
    window.PlaceControls();
    ReportDamagedFiles(window.Model(), startFiles);
}

// A batch worker may still be inside a publish, holding the session's lock; the state objects
// therefore stay until the process is gone, and only what they hold is released.
void ProgramShutdown() {
    std::call_once(shutdownOnce, [] {
        if (!processState) return;
        ReleaseProcessState(*processState);
    });
}

}  // namespace app
