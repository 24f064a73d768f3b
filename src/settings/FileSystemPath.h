#pragma once
// A settings file the program found by itself (below its run directory or data folder, in the home
// folder), named by its file-system path exactly as the file system has it. Such a path never passes
// through program text: cp936 holds neither "Á" nor Hangul nor an emoji, so a run directory holding
// one would read and write its settings somewhere else, or nowhere. File names that the user gives (a
// dialog's choice, a configuration name) stay program text and resolve as SettingsFile.h says.

#include <filesystem>

namespace settings {

struct FileSystemPath {
    std::filesystem::path path;
};

}  // namespace settings
