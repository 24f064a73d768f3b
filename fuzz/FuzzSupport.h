#pragma once
// What the fuzz targets share: a scratch folder of their own and whole-file writes into it.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzsupport {

// A fresh folder for this process (on /dev/shm where there is one, as files are written often),
// made on first use and removed at exit; HOME points into it, so nothing touches the user's settings.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/quillmere-fuzz-XXXXXX"
                                                                        : "/tmp/quillmere-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        std::filesystem::path made = pattern;
        std::filesystem::create_directories(made / "home");
        ::setenv("HOME", (made / "home").c_str(), 1);
        // libFuzzer ends a timed run through exit(); the folder goes with it. The path is kept apart
        // from `folder`, which is destroyed before handlers registered ahead of it run.
        static const std::filesystem::path* removedAtExit = new std::filesystem::path(made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*removedAtExit, ignored);
        });
        return made;
    }();
    return folder;
}

inline std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = ScratchFolder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzsupport
