#pragma once
// A fresh temporary folder with HOME pointing into it, so a test never touches the user's real
// settings or password key. HOME comes back and the folder goes when the object does.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace test_support {

class TemporaryHome {
public:
    TemporaryHome() = default;
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    ~TemporaryHome();

    // Makes <temp>/<prefix>-XXXXXX with a folder "home" in it and points HOME there. False when the
    // folder cannot be made.
    bool Create(std::string_view prefix);

    // Points HOME at another folder, made when missing.
    void UseHome(const std::filesystem::path& home);

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
    std::optional<std::string> savedHome_;
    bool homeChanged_ = false;
};

std::string ReadBytes(const std::filesystem::path& path);
// Replaces the file's content with exactly these bytes.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace test_support
