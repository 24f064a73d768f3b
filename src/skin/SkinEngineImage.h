#pragma once
// The skin engine's library image, which ProgramStart maps with MemoryModule::LoadFromBytes.
//
// The engine is a closed Windows library and not part of this build: the block is empty, so
// mapping it fails cleanly, FindExport finds nothing, and SkinLoader dresses the window in the
// built-in style instead.

#include <cstdint>
#include <span>

namespace skin {

std::span<const std::uint8_t> SkinEngineImage();

}  // namespace skin
