#include "editor/EditorContent.h"

#include <QPointer>
#include <QString>
#include <QWebEngineView>
#include <optional>

#include "editor/BrowserWait.h"
#include "text/Cp936.h"

namespace editor {
namespace {

// KindEditor's html() gives the body as the user sees it, from the design frame or the source box.
constexpr char kReadContentScript[] =
    "(function () {\n"
    "  if (window.editor) return window.editor.html();\n"
    "  var box = document.getElementById('textarea');\n"
    "  return box ? box.value : '';\n"
    "})()";

// Only touched on the window thread.
QPointer<QWebEngineView> rememberedView;

}  // namespace

std::string ReadEditorContent(QWebEngineView& view) {
    std::optional<QVariant> result =
        RunScriptAndWait(view, QString::fromLatin1(kReadContentScript), kReadContentTimeout);
    if (!result || result->typeId() != QMetaType::QString) return {};
    return text::Utf8ToCp936(result->toString().toStdString());
}

std::string ReadEditorContent() {
    if (rememberedView.isNull()) return {};
    return ReadEditorContent(*rememberedView);
}

void RememberEditorView(QWebEngineView& view) {
    rememberedView = &view;
}

}  // namespace editor
