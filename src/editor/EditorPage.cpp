#include "editor/EditorPage.h"

#include <QString>
#include <QUrl>
#include <QWebEngineView>
#include <filesystem>
#include <optional>
#include <system_error>

#include "editor/BrowserWait.h"
#include "editor/EditorAssetBase.h"
#include "editor/EditorContent.h"
#include "editor/EditorLayout.h"
#include "editor/EditorPageText.h"
#include "settings/AtomicFile.h"
#include "text/Cp936.h"

namespace editor {
namespace {

constexpr std::chrono::seconds kScriptTimeout{10};

QString ScriptText(std::string_view script) {
    return QString::fromUtf8(script.data(), static_cast<qsizetype>(script.size()));
}

// The page file, written whole or not at all; nullopt when it could not be written.
std::optional<std::filesystem::path> WritePageFile(const std::string& runDirectory,
                                                   const std::string& pageText) {
    const std::filesystem::path run(runDirectory);
    const std::filesystem::path folder = run / kEditorPageFolder;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
        std::filesystem::create_directory(folder, error);
    }
    const std::filesystem::path page = run / kEditorPageFile;
    if (!settings::ReplaceFileAtomically(page, pageText)) return std::nullopt;
    return page;
}

// A page file that cannot be written (a read-only folder, a full disk) does not cost the user the
// editor: the same page is loaded from memory, its addresses resolving beside the editor's files.
bool LoadPage(QWebEngineView& view, const std::string& runDirectory, const std::string& programDirectory) {
    const std::string pageText = EditorPageText(EditorAssetBase(runDirectory, programDirectory));
    if (std::optional<std::filesystem::path> page = WritePageFile(runDirectory, pageText)) {
        const QUrl pageUrl = QUrl::fromLocalFile(QString::fromStdString(page->string()));
        return LoadAndWaitUntilComplete(view, pageUrl, kEditorLoadTimeout);
    }
    const std::string editorFolder = programDirectory.empty() ? runDirectory : programDirectory;
    const QUrl baseUrl = QUrl::fromLocalFile(QString::fromStdString(editorFolder + "/"));
    return LoadHtmlAndWaitUntilComplete(view, QString::fromStdString(text::Cp936ToUtf8(pageText)), baseUrl,
                                        kEditorLoadTimeout);
}

}  // namespace

void PrepareEditorPage(QWebEngineView& view, const std::string& runDirectory,
                       const std::string& programDirectory) {
    RememberEditorView(view);
    if (!LoadPage(view, runDirectory, programDirectory)) return;

    const int height = view.height();
    const int width = view.width();
    RunScriptAndWait(view, ScriptText(kStyleSheetCompatScript) + ScriptText(kHideScrollBarsScript),
                     kScriptTimeout);
    RunScriptAndWait(view, QString::fromStdString(EditorMapSizeScript(height, width)), kScriptTimeout);
    RunScriptAndWait(view, QString::fromStdString(EditorLayoutScript(height, width)), kScriptTimeout);
}

}  // namespace editor
