/*
 * LoadUserKey starts libsodium, reads the key file and, only if it is missing and may be made,
 * creates it and reads again. The freshly made bytes are never handed out directly: the second
 * read is what lets processes racing here end up with the same key.
 */
#include "settings/UserKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "settings/Folders.h"

namespace settings {

namespace {

constexpr const char* kKeyFileName = "password.key";

// read() may return fewer bytes than asked, so the loop continues until size is used up. End of
// file before that is a failure and leaves the buffer partly filled.
bool ReadExactly(int fd, unsigned char* buffer, std::size_t size) {
    while (size > 0) {
        ssize_t got = ::read(fd, buffer, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        buffer += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteExactly(int fd, const unsigned char* buffer, std::size_t size) {
    while (size > 0) {
        ssize_t put = ::write(fd, buffer, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        buffer += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// Missing is kept apart from Unusable because only Missing may lead to a new key; a file of the
// wrong size or one that cannot be opened is left as it is.
enum class KeyRead { Loaded, Missing, Unusable };

KeyRead ReadKeyFile(const std::filesystem::path& path, SecretKey& key) {
    // O_NOFOLLOW makes a symbolic link under the key's name fail to open, which counts as
    // Unusable. The checks below use the open descriptor, so the file examined is the file read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT ? KeyRead::Missing : KeyRead::Unusable;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              info.st_size == static_cast<off_t>(SecretKey::kSize) &&
              ReadExactly(fd, key.Data(), SecretKey::kSize);
    ::close(fd);
    return ok ? KeyRead::Loaded : KeyRead::Unusable;
}

// mkdir() makes one level only, so callers create the parent first. A folder that already exists
// is accepted and keeps its mode.
bool MakeFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0) return true;
    struct stat info {};
    return errno == EEXIST && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The new key is written in full to a private file first and then linked under the key file's name.
// link() refuses to replace an existing name, so of two processes racing here exactly one key wins
// and nobody ever reads a half-written key.
bool CreateKeyFile(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (!MakeFolder(folder.parent_path()) || !MakeFolder(folder)) return false;

    SecretKey fresh;
    randombytes_buf(fresh.Data(), SecretKey::kSize);
    // The temporary file sits in the key's own folder because link() cannot cross file systems.
    std::filesystem::path temporary = folder / (".password.key." + std::to_string(::getpid()) + "." +
                                                std::to_string(randombytes_uniform(1000000000)));
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The umask can take bits from the mode given to open(), so fchmod sets it exactly. fsync
    // comes before the link, so that the key's name does not appear ahead of its contents on disk.
    bool ok = ::fchmod(fd, 0600) == 0 && WriteExactly(fd, fresh.Data(), SecretKey::kSize) && ::fsync(fd) == 0;
    // close() stands first so that it runs even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    // EEXIST: another process made the key first; the caller reads theirs.
    ok = ok && (::link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST);
    ::unlink(temporary.c_str());
    return ok;
}

}  // namespace

bool SodiumReady() {
    // The static is initialised once, even with several threads calling. sodium_init() returns 1
    // when the library was already started, hence the test for 0 or more.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::filesystem::path UserKeyPath() {
    std::filesystem::path home = HomeFolder();
    if (home.empty()) return {};
    return home / ".config" / "Quillmere" / kKeyFileName;
}

bool LoadUserKey(SecretKey& key, bool createWhenMissing) {
    if (!SodiumReady()) return false;
    std::filesystem::path path = UserKeyPath();
    if (path.empty()) return false;
    KeyRead result = ReadKeyFile(path, key);
    if (result == KeyRead::Missing && createWhenMissing && CreateKeyFile(path))
        result = ReadKeyFile(path, key);
    return result == KeyRead::Loaded;
}

}  // namespace settings
