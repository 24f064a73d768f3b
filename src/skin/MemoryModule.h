#pragma once
// A PE32 library image mapped from bytes in memory rather than loaded from a file: headers and
// sections copied to their places, base relocations applied, imports resolved through the
// platform, the entry point run. The program keeps one, holding the skin engine, from start-up
// to the end of the process.

#include <cstdint>
#include <span>
#include <string_view>

#include "skin/ModulePlatform.h"

namespace skin {

class MemoryModule {
public:
    MemoryModule();  // on the platform of this build
    explicit MemoryModule(ModulePlatform& platform);

    // Leaves the image mapped until the process ends: code that the engine has hooked into the
    // window system may still be running while global objects are destroyed.
    ~MemoryModule() = default;

    // A copy would share the mapping and point into freed memory once either one is released.
    MemoryModule(const MemoryModule&) = delete;
    MemoryModule& operator=(const MemoryModule&) = delete;

    // Maps the image; true when it is mapped and ready. On false the object holds no image.
    // The bytes are only read, never beyond their end.
    bool LoadFromBytes(std::span<const std::uint8_t> image);

    // Runs the entry point for process detach and unmaps; true (the object then holds nothing).
    bool ReleaseModule();

    // The address of an exported function, or 0. A name that is the decimal text of a whole
    // number ("3") means the export with that ordinal; any other name must match exactly.
    std::uintptr_t FindExport(std::string_view name) const;

    std::uintptr_t EntryPoint() const;  // 0 when there is none
    std::uintptr_t Base() const { return reinterpret_cast<std::uintptr_t>(base_); }
    ModulePlatform& Platform() const { return *platform_; }

private:
    void Unmap();

    ModulePlatform* platform_;
    std::uint8_t* base_ = nullptr;  // 0 while no image is held
    std::size_t size_ = 0;
};

}  // namespace skin
