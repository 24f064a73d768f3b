#pragma once
// Folder functions and where settings files without a folder live. Folder and file names here are
// program text (cp936), as everywhere in the program; they become UTF-8 file-system paths only inside.

#include <filesystem>
#include <string>
#include <string_view>

namespace settings {

bool FolderExists(std::string_view folder);

// Creates the folder and every missing folder above it. True when the folder exists afterwards.
bool CreateFolderTree(std::string_view folder);

// $HOME/.local/share/Quillmere/configurations, created when missing, as program text. A settings
// file name without "/" lives here. Empty when no home folder is known.
std::string ConfigurationFolder();

// The file-system path of a settings file name: a name without "/" resolves into the configuration
// folder (created when createFolder is set), any other name is a path of its own. Empty for an empty
// name or when the configuration folder is not known.
std::filesystem::path ResolveSettingsPath(std::string_view fileName, bool createFolder);

// The user's home folder: $HOME, or the password database when HOME is unset or empty.
std::filesystem::path HomeFolder();

}  // namespace settings
