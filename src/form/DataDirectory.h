#pragma once
// Where the program keeps its own files (config.ini, data/setsoft.ini, data/editor.ini,
// html/index.html, baocun.ebb, and the settings and history of collection). A portable folder the
// user may write keeps them beside the program, as it always has; an installed program, whose folder
// the user may not write, keeps them in the user's data folder instead, so that nothing lands in the
// program's folder or in the root of the home folder. The folders are found once where the program
// starts and given to every part that keeps a file there.

#include <filesystem>
#include <string>

namespace form {

struct ProgramFolders {
    std::filesystem::path run;   // the folder of the program file (RunDirectory.h)
    std::filesystem::path data;  // where the program keeps its own files
};

// The folders of a program whose file lies in `runDirectory`: the data folder is the run directory
// when a file can be created in it, otherwise UserDataFolder(), created when missing.
ProgramFolders FoldersOfProgramIn(const std::filesystem::path& runDirectory);

// The running program's folders.
ProgramFolders ThisProgramsFolders();

// $XDG_DATA_HOME/Quillmere, or $HOME/.local/share/Quillmere when XDG_DATA_HOME is unset, empty or
// not an absolute path (as the XDG base directory rules say). Empty when no home folder is known.
std::string UserDataFolder();

}  // namespace form
