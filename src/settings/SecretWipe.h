#pragma once
// Passwords wiped from memory once used, so that no copy lingers in freed memory (or in a core dump,
// a swap file, a later allocation). The zeroing is libsodium's, which the compiler may not drop as
// it may drop a memset of memory about to be freed.

#include <cstddef>
#include <string>

namespace settings {

// Zeroes the string's whole buffer, all of its capacity and not only its length, then empties it.
void WipeSecret(std::string& secret);
void WipeBytes(void* bytes, std::size_t size);

}  // namespace settings
