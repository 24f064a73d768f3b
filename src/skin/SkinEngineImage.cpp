/*
 * Yields an empty span, too short for ReadPeHeaders to accept.
 */
#include "skin/SkinEngineImage.h"

namespace skin {

std::span<const std::uint8_t> SkinEngineImage() {
    return {};
}

}  // namespace skin
