#include "editor/EditorPage.h"

#include <QString>
#include <QUrl>
#include <QWebEngineView>
#include <filesystem>
#include <system_error>

#include "editor/BrowserWait.h"
#include "editor/EditorAssetBase.h"
#include "editor/EditorContent.h"
#include "editor/EditorLayout.h"
#include "editor/EditorPageText.h"
#include "settings/AtomicFile.h"

namespace editor {
namespace {

constexpr std::chrono::seconds kScriptTimeout{10};

QString ScriptText(std::string_view script) {
    return QString::fromUtf8(script.data(), static_cast<qsizetype>(script.size()));
}

// The page file, written whole or not at all. Failures are silent: the navigation still happens.
std::filesystem::path WritePageFile(const std::string& runDirectory, const std::string& programDirectory) {
    const std::filesystem::path run(runDirectory);
    const std::filesystem::path folder = run / kEditorPageFolder;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
        std::filesystem::create_directory(folder, error);
    }
    const std::filesystem::path page = run / kEditorPageFile;
    settings::ReplaceFileAtomically(page, EditorPageText(EditorAssetBase(runDirectory, programDirectory)));
    return page;
}

}  // namespace

void PrepareEditorPage(QWebEngineView& view, const std::string& runDirectory,
                       const std::string& programDirectory) {
    const std::filesystem::path page = WritePageFile(runDirectory, programDirectory);
    RememberEditorView(view);

    const QUrl pageUrl = QUrl::fromLocalFile(QString::fromStdString(page.string()));
    if (!LoadAndWaitUntilComplete(view, pageUrl, kEditorLoadTimeout)) return;

    const int height = view.height();
    const int width = view.width();
    RunScriptAndWait(view, ScriptText(kStyleSheetCompatScript) + ScriptText(kHideScrollBarsScript),
                     kScriptTimeout);
    RunScriptAndWait(view, QString::fromStdString(EditorLayoutScript(height, width)), kScriptTimeout);
}

}  // namespace editor
