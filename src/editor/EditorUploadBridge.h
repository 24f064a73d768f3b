#pragma once
// The object the editor page's script sees as `quillmereUploads` over the web channel.

#include <QObject>
#include <QString>
#include <QVariantMap>

#include "editor/EditorUploads.h"

namespace editor {

class EditorUploadBridge : public QObject {
    Q_OBJECT
public:
    EditorUploadBridge(EditorUploadHooks hooks, QObject* parent)
        : QObject(parent), hooks_(std::move(hooks)) {}

    // `dataUrl` is the file as FileReader.readAsDataURL gives it. Answers with uploaded(id, …) once
    // the upload is done, after this call has returned to the page.
    Q_INVOKABLE void upload(int id, const QString& dataUrl);

signals:
    // KindEditor's answer: {error: 0, url} or {error: 1, message}.
    void uploaded(int id, const QVariantMap& answer);

private:
    EditorUploadHooks hooks_;
};

}  // namespace editor
