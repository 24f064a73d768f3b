#pragma once
// A file system for the code under test that fails one step of every replacement as a full disk or a
// crash would, or offers no unnamed files; every other call is the real one.

#include <optional>

#include "settings/FileSystem.h"

namespace test_support {

enum class ReplaceStep { CreateTemporary, Write, Flush, Rename };

class FailingFiles : public settings::FileSystem {
public:
    explicit FailingFiles(std::optional<ReplaceStep> failing, bool unnamedFiles = true)
        : failing_(failing), unnamedFiles_(unnamedFiles) {}

    int OpenUnnamed(const std::filesystem::path& folder) const override {
        if (!unnamedFiles_ || failing_ == ReplaceStep::CreateTemporary) return -1;
        return FileSystem::OpenUnnamed(folder);
    }
    int CreateNamed(const std::filesystem::path& path) const override {
        return failing_ == ReplaceStep::CreateTemporary ? -1 : FileSystem::CreateNamed(path);
    }
    bool Write(int descriptor, std::string_view bytes) const override {
        if (failing_ != ReplaceStep::Write) return FileSystem::Write(descriptor, bytes);
        // The full disk takes half of the bytes before it refuses more.
        (void)FileSystem::Write(descriptor, bytes.substr(0, bytes.size() / 2));
        return false;
    }
    bool Flush(int descriptor) const override {
        return failing_ != ReplaceStep::Flush && FileSystem::Flush(descriptor);
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) const override {
        return failing_ != ReplaceStep::Rename && FileSystem::Rename(from, to);
    }

private:
    std::optional<ReplaceStep> failing_;
    bool unnamedFiles_;
};

}  // namespace test_support
