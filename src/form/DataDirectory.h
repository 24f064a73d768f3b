#pragma once
// Where the program keeps its own files (config.ini, data/setsoft.ini, data/editor.ini,
// html/index.html, baocun.ebb, and the settings and history of collection). A portable folder the
// user may write keeps them beside the program, as it always has; an installed program, whose folder
// the user may not write, keeps them in the user's data folder instead, so that nothing lands in the
// program's folder or in the root of the home folder. Every part of the program asks here.

#include <string>

namespace form {

// A UTF-8 file-system path without a trailing separator: the run directory when a file can be
// created in it, otherwise UserDataFolder(), created when missing.
std::string DataDirectory();

// $XDG_DATA_HOME/Quillmere, or $HOME/.local/share/Quillmere when XDG_DATA_HOME is unset, empty or
// not an absolute path (as the XDG base directory rules say). Empty when no home folder is known.
std::string UserDataFolder();

}  // namespace form
