#include "batchrun/PasswordSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>

#include "settings/SecretWipe.h"

namespace batchrun {
namespace {

// Longer than any password a blog takes; a file beyond it is not a password file.
constexpr size_t kLongestPasswordFile = 4096;

// The text's first line, in the text's own buffer: what follows it is wiped, not left behind there.
std::string FirstLine(std::string text) {
    size_t length = std::min(text.find('\n'), text.size());
    if (length > 0 && text[length - 1] == '\r') --length;
    settings::WipeBytes(text.data() + length, text.size() - length);
    text.resize(length);
    return text;
}

PasswordRead Failed(std::string error) {
    return PasswordRead{.password = std::nullopt, .error = std::move(error)};
}

// Typing stays invisible on a terminal while the password is read; the echo comes back however the
// read ends.
class HiddenTyping {
public:
    // When either terminal call fails, active_ stays false and the destructor changes nothing.
    // TCSAFLUSH also drops input typed before the switch.
    explicit HiddenTyping(int descriptor) : descriptor_(descriptor) {
        if (::tcgetattr(descriptor_, &saved_) != 0) return;
        termios hidden = saved_;
        hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        active_ = ::tcsetattr(descriptor_, TCSAFLUSH, &hidden) == 0;
    }
    HiddenTyping(const HiddenTyping&) = delete;
    HiddenTyping& operator=(const HiddenTyping&) = delete;
    ~HiddenTyping() {
        if (active_) ::tcsetattr(descriptor_, TCSAFLUSH, &saved_);
    }

private:
    int descriptor_;
    termios saved_{};
    bool active_ = false;
};

}  // namespace

PasswordRead ReadPasswordFile(const std::string& path) {
    // Opened first and checked through the descriptor, so the file checked is the file read.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0) return Failed("无法打开密码文件 (cannot open the password file): " + path);
    struct stat status {};
    std::string text;
    // Room for the longest file and one more read: growing would leave copies in freed memory.
    text.reserve(2 * (kLongestPasswordFile + 1));
    std::string error;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "密码文件不是普通文件 (the password file is not a regular file): " + path;
    } else if (status.st_uid != ::geteuid()) {
        error = "密码文件不属于当前用户 (the password file belongs to another user): " + path;
    } else if ((status.st_mode & 0077) != 0) {
        error = "密码文件的权限须为 0600 (the password file must have mode 0600; chmod 600 " + path + ")";
    } else if (status.st_size > static_cast<off_t>(kLongestPasswordFile)) {
        error = "密码文件太大 (the password file is too large): " + path;
    } else {
        std::array<char, kLongestPasswordFile + 1> buffer{};
        ssize_t got = 0;
        while (text.size() <= kLongestPasswordFile &&
               (got = ::read(descriptor, buffer.data(), buffer.size())) > 0)
            text.append(buffer.data(), static_cast<size_t>(got));
        settings::WipeBytes(buffer.data(), buffer.size());
        if (got < 0) error = "无法读取密码文件 (cannot read the password file): " + path;
    }
    ::close(descriptor);
    if (!error.empty()) {
        settings::WipeSecret(text);
        return Failed(std::move(error));
    }
    return PasswordRead{.password = FirstLine(std::move(text))};
}

PasswordRead ReadPasswordLine(std::FILE* stream, std::FILE* prompt) {
    const int descriptor = ::fileno(stream);
    const bool terminal = prompt && descriptor >= 0 && ::isatty(descriptor) == 1;
    std::optional<HiddenTyping> hidden;
    if (terminal) {
        std::fputs("密码 (password): ", prompt);
        std::fflush(prompt);
        hidden.emplace(descriptor);
    }
    std::string text;
    text.reserve(kLongestPasswordFile + 2);  // never grown: no copy left in freed memory
    for (int c; text.size() <= kLongestPasswordFile && (c = std::fgetc(stream)) != EOF && c != '\n';)
        text.push_back(static_cast<char>(c));
    if (terminal) std::fputs("\n", prompt);
    if (text.size() > kLongestPasswordFile) {
        settings::WipeSecret(text);
        return Failed("标准输入的密码太长 (the password on standard input is too long)");
    }
    return PasswordRead{.password = FirstLine(std::move(text))};
}

}  // namespace batchrun
