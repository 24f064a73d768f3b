#include "form/DataDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "form/RunDirectory.h"
#include "settings/Folders.h"

namespace form {
namespace {

// Whether a file can be made in the folder, found by making one: the permission bits alone do not
// say it (a read-only file system, an ACL, root's override).
bool FolderTakesFiles(const std::string& folder) {
    std::string probe = folder + "/.quillmere-write-probe-XXXXXX";
    const int descriptor = ::mkstemp(probe.data());
    if (descriptor < 0) return false;
    ::close(descriptor);
    ::unlink(probe.c_str());
    return true;
}

std::mutex answerMutex;
std::map<std::string, bool> takesFiles;  // guarded by answerMutex; one probe per folder per process

bool CachedFolderTakesFiles(const std::string& folder) {
    std::lock_guard lock(answerMutex);
    const auto known = takesFiles.find(folder);
    if (known != takesFiles.end()) return known->second;
    return takesFiles[folder] = FolderTakesFiles(folder);
}

}  // namespace

std::string UserDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (dataHome && *dataHome == '/') {
        base = dataHome;
    } else {
        const std::filesystem::path home = settings::HomeFolder();
        if (home.empty()) return {};
        base = home / ".local" / "share";
    }
    return (base / "Quillmere").string();
}

ProgramFolders FoldersOfProgramIn(const std::filesystem::path& runDirectory) {
    if (CachedFolderTakesFiles(runDirectory.string())) return {runDirectory, runDirectory};
    const std::string folder = UserDataFolder();
    if (folder.empty()) return {runDirectory, runDirectory};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return {runDirectory, folder};
}

ProgramFolders ThisProgramsFolders() {
    return FoldersOfProgramIn(RunDirectory());
}

}  // namespace form
