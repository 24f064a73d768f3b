#pragma once
// Reading the article body back from the editor page.

#include <chrono>
#include <string>

class QWebEngineView;

namespace editor {

inline constexpr std::chrono::seconds kReadContentTimeout{10};

// The editor's current content as HTML, as program text (cp936): what the user sees, in design or
// source mode. Without an editor (its scripts did not load), the page's textarea. Waits for the page
// while serving window events; empty text when the page does not answer in time.
std::string ReadEditorContent(QWebEngineView& view);

// The same for the view the last PrepareEditorPage prepared; empty text when there is none (any more).
std::string ReadEditorContent();

// Makes `view` the one ReadEditorContent() reads.
void RememberEditorView(QWebEngineView& view);

}  // namespace editor
