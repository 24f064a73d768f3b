#pragma once
// The system calls a file replacement (AtomicFile.h) makes, one function each, so that the code
// writing a file can be given one that fails a step as a full disk or a crash would, or one on a file
// system without unnamed files. The program writes through SystemFiles().

#include <filesystem>
#include <string_view>

namespace settings {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // An unnamed file open for writing in the folder, or -1 where the file system has none. The
    // creation mode 0666 lets the umask decide the permissions of a new file.
    virtual int OpenUnnamed(const std::filesystem::path& folder) const;
    // A new file at `path` open for writing, or -1; an existing file or link there is not opened.
    virtual int CreateNamed(const std::filesystem::path& path) const;
    // Every byte, or false.
    virtual bool Write(int descriptor, std::string_view bytes) const;
    // The file's bytes on the disk, or false.
    virtual bool Flush(int descriptor) const;
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) const;
};

// The real calls; it holds no state.
const FileSystem& SystemFiles();

}  // namespace settings
