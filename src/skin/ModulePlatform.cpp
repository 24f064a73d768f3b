#include "skin/ModulePlatform.h"

namespace skin {

// Windows system libraries do not exist here, and 32-bit PE code cannot run in this process.

std::optional<LibraryHandle> LinuxModulePlatform::LoadLibrary(const std::string&) {
    return std::nullopt;
}

std::optional<std::uint32_t> LinuxModulePlatform::FindFunction(LibraryHandle, const ImportedFunction&) {
    return std::nullopt;
}

std::optional<std::uint32_t> LinuxModulePlatform::CallEntryPoint(std::uintptr_t, std::uintptr_t,
                                                                 EntryReason) {
    return std::nullopt;
}

bool LinuxModulePlatform::CallFunction(std::uintptr_t, std::span<const std::uintptr_t>) {
    return false;
}

ModulePlatform& SystemModulePlatform() {
    static LinuxModulePlatform platform;
    return platform;
}

}  // namespace skin
