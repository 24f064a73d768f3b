#include "settings/PasswordProtection.h"

#include <sodium.h>

#include <vector>

#include "settings/UserKey.h"

namespace settings {

namespace {

constexpr int kBase64Variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
constexpr std::size_t kNonceSize = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kTagSize = crypto_secretbox_MACBYTES;

// Holds a plain password for a moment and wipes it afterwards.
struct WipedBuffer {
    explicit WipedBuffer(std::size_t size) : bytes(size) {}
    ~WipedBuffer() { sodium_memzero(bytes.data(), bytes.size()); }
    std::vector<unsigned char> bytes;
};

}  // namespace

bool IsProtectedValue(std::string_view value) {
    return value.starts_with(kProtectedPrefix);
}

std::string ProtectPassword(std::string_view password) {
    if (password.empty()) return {};
    SecretKey key;
    if (!LoadUserKey(key, true)) return {};

    std::vector<unsigned char> sealed(kNonceSize + kTagSize + password.size());
    randombytes_buf(sealed.data(), kNonceSize);
    crypto_secretbox_easy(sealed.data() + kNonceSize, reinterpret_cast<const unsigned char*>(password.data()),
                          password.size(), sealed.data(), key.Data());

    std::string encoded(sodium_base64_encoded_len(sealed.size(), kBase64Variant), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), sealed.data(), sealed.size(), kBase64Variant);
    encoded.resize(encoded.find('\0'));
    return std::string(kProtectedPrefix) + encoded;
}

std::optional<std::string> UnprotectPassword(std::string_view value) {
    if (!IsProtectedValue(value)) return std::string(value);
    if (!SodiumReady()) return std::nullopt;
    std::string_view encoded = value.substr(kProtectedPrefix.size());
    if (encoded.empty()) return std::nullopt;

    std::vector<unsigned char> sealed(encoded.size());
    std::size_t sealedSize = 0;
    const char* encodedEnd = nullptr;
    if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr, &sealedSize,
                          &encodedEnd, kBase64Variant) != 0 ||
        encodedEnd != encoded.data() + encoded.size() || sealedSize < kNonceSize + kTagSize) {
        return std::nullopt;
    }

    SecretKey key;
    if (!LoadUserKey(key, false)) return std::nullopt;
    std::size_t plainSize = sealedSize - kNonceSize - kTagSize;
    WipedBuffer plain(plainSize + 1);  // never a zero-sized buffer for libsodium to write to
    if (crypto_secretbox_open_easy(plain.bytes.data(), sealed.data() + kNonceSize, sealedSize - kNonceSize,
                                   sealed.data(), key.Data()) != 0) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(plain.bytes.data()), plainSize);
}

}  // namespace settings
