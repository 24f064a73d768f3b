#pragma once
// The password of a batch run when it does not come from the remembered account. Nothing here shows
// or logs the password; an error names only the file and what is wrong with it.

#include <cstdio>
#include <optional>
#include <string>

namespace batchrun {

struct PasswordRead {
    std::optional<std::string> password{};  // UTF-8, without the line end that closes it
    std::string error{};                    // UTF-8, when password is empty
};

// A regular file of the user's own that no one else may read or write (mode 0600 or stricter): a
// password readable by others is refused rather than used. Its first line is the password.
PasswordRead ReadPasswordFile(const std::string& path);

// The first line of the stream (standard input in the program). When the stream is a terminal the
// prompt goes to `prompt` and what is typed is not echoed.
PasswordRead ReadPasswordLine(std::FILE* stream, std::FILE* prompt = nullptr);

}  // namespace batchrun
