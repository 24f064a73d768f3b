#pragma once
// What a mapped library image needs from the system besides memory: loading the system libraries
// it imports from, finding functions in them, and running the image's own 32-bit code (its entry
// point and its exports). MemoryModule and SkinLoader reach the system only through this, so tests
// can stand in for it and record the import walk.
//
// This Linux build has none of the three: LinuxModulePlatform fails each of them, so an image that
// imports anything or has an entry point does not load, and no export is ever called.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace skin {

using LibraryHandle = std::uintptr_t;

// An imported function is named by its text or by its ordinal number.
using ImportedFunction = std::variant<std::string, std::uint16_t>;

enum class EntryReason : std::uint32_t { ProcessDetach = 0, ProcessAttach = 1 };

class ModulePlatform {
public:
    virtual ~ModulePlatform() = default;

    // nullopt when the library cannot be loaded. Libraries are never unloaded.
    virtual std::optional<LibraryHandle> LoadLibrary(const std::string& name) = 0;

    // The function's address as the image's 32-bit code calls it; nullopt when it is not found.
    virtual std::optional<std::uint32_t> FindFunction(LibraryHandle library,
                                                      const ImportedFunction& function) = 0;

    // Runs the entry point with (image base, reason, 0) and gives its result; nullopt when the
    // code cannot be run at all.
    virtual std::optional<std::uint32_t> CallEntryPoint(std::uintptr_t entryPoint, std::uintptr_t imageBase,
                                                        EntryReason reason) = 0;

    // Runs an exported function; each argument is one 32-bit stack slot and the callee removes
    // them. The result is not read. A pointer among the arguments must be one the 32-bit code can
    // reach, which only a platform that runs that code can arrange. False when it cannot be run.
    virtual bool CallFunction(std::uintptr_t address, std::span<const std::uintptr_t> arguments) = 0;
};

class LinuxModulePlatform final : public ModulePlatform {
public:
    std::optional<LibraryHandle> LoadLibrary(const std::string& name) override;
    std::optional<std::uint32_t> FindFunction(LibraryHandle library,
                                              const ImportedFunction& function) override;
    std::optional<std::uint32_t> CallEntryPoint(std::uintptr_t entryPoint, std::uintptr_t imageBase,
                                                EntryReason reason) override;
    bool CallFunction(std::uintptr_t address, std::span<const std::uintptr_t> arguments) override;
};

// The platform of this build, one per process.
ModulePlatform& SystemModulePlatform();

}  // namespace skin
