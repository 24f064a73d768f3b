/*
 * Returns a view of a constant four-byte array, without copying it.
 */
#include "skin/BuiltInSkin.h"

#include <array>

namespace skin {

namespace {

constexpr std::array<std::uint8_t, 4> kBuiltInSkin{'.', 'S', 'H', 'E'};

}  // namespace

std::span<const std::uint8_t> BuiltInSkin() {
    return kBuiltInSkin;
}

}  // namespace skin
