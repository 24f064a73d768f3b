#pragma once
// Memory for a mapped 32-bit library image.
//
// The image's code and data hold 32-bit absolute addresses, so on a 64-bit host the mapping must
// lie below 4 GiB: only there is every host address of the image also a valid address in the
// image's own terms, and only there does relocating by a 32-bit delta give the right pointers.
// The memory is readable and writable but never executable: nothing in a PE image can run here.

#include <cstddef>
#include <cstdint>

namespace skin {

// Zero-filled memory of `size` bytes at `wantedBase` when that range is free, else anywhere below
// 4 GiB; nullptr when neither can be had.
std::uint8_t* MapImageMemory(std::uint32_t wantedBase, std::uint64_t size);

void UnmapImageMemory(std::uint8_t* data, std::size_t size);

}  // namespace skin
