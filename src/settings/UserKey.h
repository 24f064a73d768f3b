#pragma once
// The per-user secret key behind password protection: 32 random bytes in
// $HOME/.config/Quillmere/password.key (folder 0700, file 0600), made on first use.

#include <sodium.h>

#include <filesystem>

namespace settings {

// Wiped when it goes out of scope; never copied.
class SecretKey {
public:
    SecretKey() = default;
    SecretKey(const SecretKey&) = delete;
    SecretKey& operator=(const SecretKey&) = delete;
    ~SecretKey() { sodium_memzero(bytes_, sizeof bytes_); }

    unsigned char* Data() { return bytes_; }
    const unsigned char* Data() const { return bytes_; }
    static constexpr std::size_t kSize = crypto_secretbox_KEYBYTES;

private:
    unsigned char bytes_[kSize] = {};
};

// False when libsodium cannot start; safe to call from any thread, any number of times.
bool SodiumReady();

std::filesystem::path UserKeyPath();

// Loads the user's key into key. With createWhenMissing, a missing key file is made first; two
// processes doing so at once end with the same key. False when there is no usable key (the file is
// missing and not to be made, cannot be made, or does not hold exactly one key).
bool LoadUserKey(SecretKey& key, bool createWhenMissing);

}  // namespace settings
