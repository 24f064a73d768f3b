/*
 * Keeps the pairs in a map from blog and source address to uploaded address. Each call holds the
 * mutex throughout, so threads can share one object, and Find copies its result before the lock is
 * released.
 */
#include "images/ImagePairs.h"

namespace images {

std::optional<std::string> MemoryImagePairs::Find(std::string_view blogAddress,
                                                  std::string_view sourceAddress) {
    std::lock_guard lock(mutex_);
    const auto found = pairs_.find({std::string(blogAddress), std::string(sourceAddress)});
    if (found == pairs_.end()) return std::nullopt;
    return found->second;
}

void MemoryImagePairs::Remember(std::string_view blogAddress, std::string_view sourceAddress,
                                std::string_view uploadedAddress) {
    std::lock_guard lock(mutex_);
    // A pair remembered again replaces the earlier address.
    pairs_[{std::string(blogAddress), std::string(sourceAddress)}] = std::string(uploadedAddress);
}

}  // namespace images
