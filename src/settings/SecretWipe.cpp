#include "settings/SecretWipe.h"

#include <sodium.h>

namespace settings {

void WipeSecret(std::string& secret) {
    // Lengthened to its capacity first: a password cut short keeps its tail in the buffer.
    secret.resize(secret.capacity());
    WipeBytes(secret.data(), secret.size());
    secret.clear();
}

void WipeBytes(void* bytes, std::size_t size) {
    sodium_memzero(bytes, size);
}

}  // namespace settings
