#pragma once
// The editor page: a small local HTML file that loads KindEditor from the asset base and turns its
// textarea into the editor, with "br" as the newline mode from the start.

#include <string>
#include <string_view>

namespace editor {

// Where the page lives below the run directory.
inline constexpr std::string_view kEditorPageFolder = "html";
inline constexpr std::string_view kEditorPageFile = "html/index.html";

// The page file's bytes: program text (cp936) with CR LF line ends. assetBase is program text too,
// inserted as given before "/ke4/...".
std::string EditorPageText(std::string_view assetBase);

}  // namespace editor
