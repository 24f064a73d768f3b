#pragma once
// The program's own files read at start that could not be used: said once, in one message, so that
// remembered accounts or settings that quietly fell back to their defaults do not go unexplained.

#include <filesystem>
#include <string>
#include <vector>

#include "form/ControlModel.h"
#include "form/DataDirectory.h"

namespace app {

struct StartFile {
    std::string what;  // UTF-8: "记住的账号"
    std::filesystem::path path;
    std::string damage;  // UTF-8 reason, empty when the file is fine
};

// The accounts file, the collect settings, the editor setting and the configuration list, each with
// what is wrong with it.
std::vector<StartFile> CheckStartFiles(const form::ProgramFolders& folders);

// One message naming every damaged file and why, and that it was left as it is; none when all are
// fine.
void ReportDamagedFiles(form::ControlModel& model, const std::vector<StartFile>& files);

}  // namespace app
