#pragma once
// The two passes that fit a freshly copied image to the place it got and to the system.

#include <cstdint>

#include "skin/ImageView.h"
#include "skin/ModulePlatform.h"
#include "skin/PeHeaders.h"

namespace skin {

// Adds delta to every 32-bit address the relocation table lists (entries of type 3; the others
// are padding or belong to other machines). False when an entry points outside the image.
bool ApplyRelocations(ImageView image, DataDirectory relocations, std::uint32_t delta);

// Loads each imported library and writes each function's address over its import table entry.
// False when a library or a function cannot be had, or a table lies outside the image.
bool ResolveImports(ImageView image, DataDirectory imports, ModulePlatform& platform);

}  // namespace skin
