#include "settings/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace settings {

int FileSystem::OpenUnnamed(const std::filesystem::path& folder) const {
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

int FileSystem::CreateNamed(const std::filesystem::path& path) const {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

bool FileSystem::Write(int descriptor, std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool FileSystem::Flush(int descriptor) const {
    return ::fsync(descriptor) == 0;
}

bool FileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) const {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

const FileSystem& SystemFiles() {
    static const FileSystem system;
    return system;
}

}  // namespace settings
