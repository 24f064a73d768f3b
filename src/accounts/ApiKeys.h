#pragma once
// The REST API keys of emlog pro blogs the window publishes to through the API: one per blog (by its
// BlogKey), kept only in protected form, as remembered passwords are, in a file of their own among
// the program's files. Never in a configuration or a rule file.

#include <filesystem>
#include <string>
#include <string_view>

namespace accounts {

// data/apikeys.ini below the program's data directory.
std::filesystem::path ApiKeyFile(const std::filesystem::path& dataFolder);

// The key remembered for the blog (UTF-8); empty when there is none, or it cannot be unsealed (another
// user's key, a damaged file) or was not written sealed.
std::string RememberedApiKey(const std::filesystem::path& file, std::string_view siteAddress);

// Remembers the key for the blog, sealed; an empty key forgets it. False when nothing could be
// written (no key to seal with, a file that cannot be replaced); the file then stays as it was.
bool RememberApiKey(const std::filesystem::path& file, std::string_view siteAddress,
                    std::string_view keyUtf8);

}  // namespace accounts
