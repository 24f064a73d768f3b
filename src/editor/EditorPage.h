#pragma once
// The editor page in the browser control 互联网浏览器1 on WritePage.

#include <chrono>
#include <string>

class QWebEngineView;

namespace editor {

// Generous: a local page is complete in well under a second, but an https asset base on a slow
// network may take long. Past it, start-up goes on with whatever the page shows.
inline constexpr std::chrono::seconds kEditorLoadTimeout{60};

// Writes html/index.html in runDirectory (a UTF-8 path) for the asset base of that run directory's
// settings, loads it into the view, serves window events until the document is complete, hides the
// page's scroll bars and fits the editor's parts to the view's current size. Reports nothing: a page
// file that cannot be written is loaded from memory, with programDirectory as its base address; an
// asset base without the editor leaves a page without an editor.
// Remembers the view for ReadEditorContent(). The default asset base is the editor copy in
// programDirectory (runDirectory when empty).
void PrepareEditorPage(QWebEngineView& view, const std::string& runDirectory,
                       const std::string& programDirectory = {});

}  // namespace editor
