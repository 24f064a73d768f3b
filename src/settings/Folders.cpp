/*
 * Turns folder and file names given as program text into file-system paths and creates or checks
 * the folders they name. Names without a slash are placed below the home folder, which is looked
 * up on each call. File-system errors do not throw here: they come back as false, and an unknown
 * home folder comes back as an empty path or string.
 */
#include "settings/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "text/Cp936.h"

namespace settings {

namespace {

std::filesystem::path ToPath(std::string_view programText) {
    return std::filesystem::path(text::Cp936ToUtf8(programText));
}

std::filesystem::path ConfigurationFolderPath() {
    std::filesystem::path home = HomeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share" / "Quillmere" / "configurations";
}

// The answer comes from is_directory, because create_directories also returns false when the
// folder was there already.
bool CreateTree(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

}  // namespace

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        // The directory text lies in buffer, so it must be copied into the returned path before
        // buffer goes away.
        return found->pw_dir;
    }
    return {};
}

bool FolderExists(std::string_view folder) {
    if (folder.empty()) return false;
    std::error_code error;
    return std::filesystem::is_directory(ToPath(folder), error);
}

bool CreateFolderTree(std::string_view folder) {
    if (folder.empty()) return false;
    return CreateTree(ToPath(folder));
}

std::string ConfigurationFolder() {
    std::filesystem::path folder = ConfigurationFolderPath();
    if (folder.empty()) return {};
    // The result is ignored, so the path is returned even when the folder could not be created.
    CreateTree(folder);
    return text::Utf8ToCp936(folder.string());
}

std::filesystem::path ResolveSettingsPath(std::string_view fileName, bool createFolder) {
    if (fileName.empty()) return {};
    // "/" is 0x2F, below any cp936 trail byte, so this byte search cannot hit half a character.
    if (fileName.find('/') != std::string_view::npos) return ToPath(fileName);
    std::filesystem::path folder = ConfigurationFolderPath();
    if (folder.empty()) return {};
    if (createFolder) CreateTree(folder);
    return folder / text::Cp936ToUtf8(fileName);
}

}  // namespace settings
