/*
 * Offers the built-in skin to the engine and falls back to the built-in style when that call
 * cannot be made. Exports are found by name in the MemoryModule and run through its platform. Only
 * the attach call decides the fallback; the outcomes of the aero calls are dropped.
 */
#include "skin/SkinLoader.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "skin/BuiltInSkin.h"
#include "skin/BuiltInStyle.h"
#include "skin/MemoryModule.h"

namespace skin {

namespace {

// True means the call ran, not that the function succeeded: the platform does not read its result.
bool CallExport(const MemoryModule& engine, std::string_view name,
                std::span<const std::uintptr_t> arguments) {
    const std::uintptr_t address = engine.FindExport(name);
    return address != 0 && engine.Platform().CallFunction(address, arguments);
}

}  // namespace

void SkinLoader::ApplySkin(QApplication& application, const MemoryModule& engine) {
    shadowSize_ = 6;
    const auto shadow = static_cast<std::uintptr_t>(shadowSize_);

    // The skin is static data, so it stays in place, unchanged, for as long as the engine uses it.
    const std::span<const std::uint8_t> skin = BuiltInSkin();
    const std::array<std::uintptr_t, 6> attach{
        reinterpret_cast<std::uintptr_t>(skin.data()), skin.size(), 0, 0, 0, 0};
    const bool engineTookSkin = CallExport(engine, "SkinH_AttachRes", attach);

    const std::array<std::uintptr_t, 9> aeroShadow{255, 0, 0, shadow, 0, 0, 0, 0, 0};
    CallExport(engine, "SkinH_AdjustAero", aeroShadow);
    const std::array<std::uintptr_t, 1> aeroOn{1};
    CallExport(engine, "SkinH_SetAero", aeroOn);
    // Differs from the first adjustment only in the last two slots; the shadow size, 6, stays in
    // the fourth.
    const std::array<std::uintptr_t, 9> aeroColour{255, 0, 0, shadow, 0, 0, 0, 51, 204};
    CallExport(engine, "SkinH_AdjustAero", aeroColour);

    if (!engineTookSkin) {
        ApplyBuiltInStyle(application);
    }
}

}  // namespace skin
