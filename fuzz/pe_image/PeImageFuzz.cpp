// The PE mapper and FindExport over any bytes, through a platform that grants every library and
// function (so imports are walked to the end) and runs nothing.
#include <cstdint>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "skin/MemoryModule.h"

namespace {

class GrantingPlatform final : public skin::ModulePlatform {
public:
    std::optional<skin::LibraryHandle> LoadLibrary(const std::string&) override { return 1; }
    std::optional<std::uint32_t> FindFunction(skin::LibraryHandle, const skin::ImportedFunction&) override {
        return 0x1000;
    }
    std::optional<std::uint32_t> CallEntryPoint(std::uintptr_t, std::uintptr_t, skin::EntryReason) override {
        return 1;
    }
    bool CallFunction(std::uintptr_t, std::span<const std::uintptr_t>) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GrantingPlatform platform;
    skin::MemoryModule module(platform);
    if (!module.LoadFromBytes(std::span(data, size))) return 0;
    for (const char* name : {"SkinH_AttachEx", "1", "2", "65535", "", "0"}) module.FindExport(name);
    module.EntryPoint();
    module.ReleaseModule();
    return 0;
}
