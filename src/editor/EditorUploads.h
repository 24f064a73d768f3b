#pragma once
// The editor's own upload (image dialog → 本地上传 → 浏览… → 确定) handed to the program: KindEditor
// would post the file to a server script beside its files, which a local page does not have, and spin
// "上传中，请稍候 ..." for ever. The page gives the picked file's bytes to `upload` over a web channel and
// inserts the address it answers, or shows its reason; the page's alerts show as the program's
// message boxes.

#include <functional>
#include <string>

class QWebEngineView;

namespace editor {

struct UploadAnswer {
    std::string address{};  // where the image now is; empty when it was not taken
    std::string reason{};   // why not (program text)
};

struct EditorUploadHooks {
    // Runs on the window thread with the picked file's bytes.
    std::function<UploadAnswer(std::string bytes)> upload{};
    // Shows a message of the page (program text).
    std::function<void(const std::string&)> showMessage{};
};

// Call before the editor page is loaded: gives the view a page that does this for every later load.
void InstallEditorUploads(QWebEngineView& view, EditorUploadHooks hooks);

}  // namespace editor
