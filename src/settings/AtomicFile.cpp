#include "settings/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace settings {

namespace {

// -1 when no fault is set; otherwise the ReplaceStep that fails.
std::atomic<int> g_faultStep{-1};

bool FaultAt(ReplaceStep step) {
    return g_faultStep.load() == static_cast<int>(step);
}

std::string RandomSuffix() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kAlphabet) - 2);
    std::string suffix;
    for (int i = 0; i < 10; ++i) suffix += kAlphabet[pick(generator)];
    return suffix;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Opens a new, unique, hidden file in the folder. The creation mode 0666 lets the umask decide the
// permissions of a file that did not exist before.
int CreateTemporaryBeside(const std::filesystem::path& folder, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = folder / (".quillmere-" + RandomSuffix() + ".tmp");
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void FlushFolder(const std::filesystem::path& folder) {
    // Makes the rename itself durable; a failure here cannot undo it, so it is not reported.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileContents ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return {FileReadStatus::Missing, {}};
    // Only regular files: a folder cannot be read, and a pipe or device could block for ever.
    if (error || status.type() != std::filesystem::file_type::regular) return {FileReadStatus::Failed, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {FileReadStatus::Failed, {}};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {FileReadStatus::Failed, {}};
    return {FileReadStatus::Read, std::move(bytes)};
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(target, error)) {
        target = std::filesystem::weakly_canonical(target, error);
        if (error) return false;
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

    struct stat existing {};
    bool hadFile = ::stat(target.c_str(), &existing) == 0;
    if (hadFile && !S_ISREG(existing.st_mode)) return false;
    // The rename needs only the folder's permission; a file the user may not write stays as it is.
    if (hadFile && ::access(target.c_str(), W_OK) != 0) return false;

    std::filesystem::path temporary;
    int fd = FaultAt(ReplaceStep::CreateTemporary) ? -1 : CreateTemporaryBeside(folder, temporary);
    if (fd < 0) return false;

    bool ok = false;
    if (FaultAt(ReplaceStep::Write)) {
        // The simulated full disk takes half of the bytes before it refuses more.
        WriteAll(fd, bytes.substr(0, bytes.size() / 2));
    } else {
        ok = WriteAll(fd, bytes);
    }
    if (ok && hadFile) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    ok = ok && !FaultAt(ReplaceStep::Flush) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && !FaultAt(ReplaceStep::Rename) && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    FlushFolder(folder);
    return true;
}

void SetReplaceFaultForTesting(std::optional<ReplaceStep> failingStep) {
    g_faultStep.store(failingStep ? static_cast<int>(*failingStep) : -1);
}

}  // namespace settings
