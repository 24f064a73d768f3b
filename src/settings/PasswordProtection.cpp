/*
 * Seals passwords into one-line text values and opens them again with the user's key, using
 * libsodium's secretbox. The public functions only choose prefix and encoding; Seal and Open do
 * the work and must agree on the byte layout: nonce, then tag and ciphertext. The sealed bytes do
 * not say which encoding they hold, so Open reads that from the prefix and hands it on for the
 * caller to convert if needed.
 */
#include "settings/PasswordProtection.h"

#include <sodium.h>

#include <vector>

#include "settings/UserKey.h"
#include "text/Cp936.h"

namespace settings {

namespace {

constexpr int kBase64Variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
constexpr std::size_t kNonceSize = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kTagSize = crypto_secretbox_MACBYTES;

// Holds a plain password for a moment and wipes it afterwards.
struct WipedBuffer {
    // The size is fixed here; letting the vector grow later would leave an unwiped copy behind in
    // the old memory.
    explicit WipedBuffer(std::size_t size) : bytes(size) {}
    // sodium_memzero is not optimised away, as a plain memset of dying memory may be.
    ~WipedBuffer() { sodium_memzero(bytes.data(), bytes.size()); }
    std::vector<unsigned char> bytes;
};

// What a protected value holds, and whether it is UTF-8 or program text.
struct Opened {
    std::string contents;
    bool utf8 = false;
};

std::string Seal(std::string_view prefix, std::string_view password) {
    if (password.empty()) return {};
    SecretKey key;
    if (!LoadUserKey(key, true)) return {};

    // An 8-byte password takes 24 + 16 + 8 = 48 bytes, which become 64 base64 characters after the
    // prefix.
    std::vector<unsigned char> sealed(kNonceSize + kTagSize + password.size());
    randombytes_buf(sealed.data(), kNonceSize);
    crypto_secretbox_easy(sealed.data() + kNonceSize, reinterpret_cast<const unsigned char*>(password.data()),
                          password.size(), sealed.data(), key.Data());

    std::string encoded(sodium_base64_encoded_len(sealed.size(), kBase64Variant), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), sealed.data(), sealed.size(), kBase64Variant);
    // The encoded length counts a terminating zero, which must not end up in the settings file.
    encoded.resize(encoded.find('\0'));
    return std::string(prefix) + encoded;
}

// A value in either protected form turned back; nullopt as for UnprotectPassword.
std::optional<Opened> Open(std::string_view value) {
    // The value must already carry one of the two prefixes: without the UTF-8 one, the other is
    // cut off unchecked.
    const bool utf8 = value.starts_with(kProtectedUtf8Prefix);
    if (!SodiumReady()) return std::nullopt;
    std::string_view encoded = value.substr((utf8 ? kProtectedUtf8Prefix : kProtectedPrefix).size());
    if (encoded.empty()) return std::nullopt;

    std::vector<unsigned char> sealed(encoded.size());
    std::size_t sealedSize = 0;
    const char* encodedEnd = nullptr;
    // Decoding stops quietly at a foreign character, so the end pointer must be compared to reject
    // trailing junk. The size check keeps plainSize below from wrapping around; exactly 40 bytes
    // is accepted and opens to an empty password.
    if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr, &sealedSize,
                          &encodedEnd, kBase64Variant) != 0 ||
        encodedEnd != encoded.data() + encoded.size() || sealedSize < kNonceSize + kTagSize) {
        return std::nullopt;
    }

    SecretKey key;
    if (!LoadUserKey(key, false)) return std::nullopt;
    std::size_t plainSize = sealedSize - kNonceSize - kTagSize;
    WipedBuffer plain(plainSize + 1);  // never a zero-sized buffer for libsodium to write to
    // The tag is verified before anything is decrypted, so a wrong key or a changed byte yields
    // nullopt, not garbled text.
    if (crypto_secretbox_open_easy(plain.bytes.data(), sealed.data() + kNonceSize, sealedSize - kNonceSize,
                                   sealed.data(), key.Data()) != 0) {
        return std::nullopt;
    }
    return Opened{std::string(reinterpret_cast<const char*>(plain.bytes.data()), plainSize), utf8};
}

}  // namespace

bool IsProtectedValue(std::string_view value) {
    return value.starts_with(kProtectedPrefix) || value.starts_with(kProtectedUtf8Prefix);
}

std::string ProtectPassword(std::string_view password) {
    return Seal(kProtectedPrefix, password);
}

std::string ProtectPasswordUtf8(std::string_view passwordUtf8) {
    return Seal(kProtectedUtf8Prefix, passwordUtf8);
}

std::optional<std::string> UnprotectPassword(std::string_view value) {
    if (!IsProtectedValue(value)) return std::string(value);
    std::optional<Opened> opened = Open(value);
    if (!opened) return std::nullopt;
    // Conversion happens only when the sealed encoding differs from the one asked for.
    return opened->utf8 ? text::Utf8ToCp936(opened->contents) : std::move(opened->contents);
}

std::optional<std::string> UnprotectPasswordUtf8(std::string_view value) {
    if (!IsProtectedValue(value)) return text::Cp936ToUtf8(value);
    std::optional<Opened> opened = Open(value);
    if (!opened) return std::nullopt;
    return opened->utf8 ? std::move(opened->contents) : text::Cp936ToUtf8(opened->contents);
}

}  // namespace settings
