/*
 * Derives a file name from nothing but the bytes and the kind, with libsodium's hash used without
 * a key: 16 bytes become 32 hexadecimal digits, so a PNG's name has 36 characters.
 */
#include "images/ImageFileName.h"

#include <sodium.h>

#include <array>

namespace images {

std::string ImageFileName(std::string_view bytes, ImageKind kind) {
    std::array<unsigned char, 16> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size(), nullptr, 0);
    // The extra character is for the NUL that sodium_bin2hex writes.
    std::array<char, 2 * 16 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
    std::string name(hex.data(), 2 * 16);
    name.append(".").append(ImageExtension(kind));
    return name;
}

}  // namespace images
