#pragma once
// Where the editor page finds KindEditor: the setting EditorAssetBase, a local folder as a file
// address or an https address, under which ke4/ lies.

#include <string>
#include <string_view>

namespace editor {

// The settings file below the run directory, its section and key.
inline constexpr std::string_view kEditorSettingsFile = "data/editor.ini";
inline constexpr std::string_view kEditorSection = "editor";
inline constexpr std::string_view kAssetBaseKey = "EditorAssetBase";

// The file address of the run directory (a UTF-8 path), percent-encoded, without a trailing slash:
// the copy of the editor that the build lays out beside the program, so the editor works offline.
std::string DefaultEditorAssetBase(const std::string& runDirectory);

// The setting (data/editor.ini below runDirectory), its characters outside ASCII percent-encoded as
// UTF-8 so that the address is the same in the page whatever its code page, or the default when the setting
// is absent or empty: the editor copy in programDirectory, or in runDirectory when that is empty. An
// installed program keeps its own files apart from the program's folder, which holds the editor.
std::string EditorAssetBase(const std::string& runDirectory, const std::string& programDirectory = {});

}  // namespace editor
