#pragma once
// Where the rule commands keep their files: the default rule file below the program's data folder,
// and the file system the configuration list's file is written through.

#include <filesystem>

#include "settings/FileSystem.h"

namespace rules {

struct RuleFiles {
    std::filesystem::path dataFolder;  // the program's (DataDirectory.h)
    const settings::FileSystem* listFiles = &settings::SystemFiles();
};

}  // namespace rules
