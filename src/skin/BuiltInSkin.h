#pragma once
// The skin handed to the skin engine, in the engine's own format. The format belongs to the
// closed engine, which this build does not have, so the block holds only the signature its skin
// files begin with; the look of the window comes from the built-in style (BuiltInStyle.h).

#include <cstdint>
#include <span>

namespace skin {

// Static data: the engine may keep pointing at it for the life of the process.
std::span<const std::uint8_t> BuiltInSkin();

}  // namespace skin
