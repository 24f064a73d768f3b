#pragma once
// An icon from the bytes of an icon file (.ico) or cursor file (.cur): one image of the file,
// picked by size.

#include <QIcon>
#include <cstdint>
#include <span>

namespace skin {

// Takes the first image whose width or height is wantedSize (0: the style's large-icon size),
// else the first with a known size, else the first. A null icon when the bytes are not such a
// file or the chosen image cannot be decoded.
QIcon IconFromIconFile(std::span<const std::uint8_t> bytes, int wantedSize);

}  // namespace skin
