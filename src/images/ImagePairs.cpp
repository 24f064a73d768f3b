/*
 * Keeps uploaded addresses in two maps under one mutex, one keyed by blog and source address, the
 * other by blog and bytes name, so a copy made for one blog is not returned for another. Find and
 * FindBytes hand out copies of the text, which stay valid after the lock is released.
 */
#include "images/ImagePairs.h"

namespace images {
namespace {

using Pairs = std::map<std::pair<std::string, std::string>, std::string>;

std::optional<std::string> Lookup(const Pairs& pairs, std::string_view blog, std::string_view key) {
    const auto found = pairs.find({std::string(blog), std::string(key)});
    if (found == pairs.end()) return std::nullopt;
    return found->second;
}

}  // namespace

std::optional<std::string> MemoryImagePairs::Find(std::string_view blogAddress,
                                                  std::string_view sourceAddress) {
    std::lock_guard lock(mutex_);
    return Lookup(bySource_, blogAddress, sourceAddress);
}

std::optional<std::string> MemoryImagePairs::FindBytes(std::string_view blogAddress,
                                                       std::string_view bytesName) {
    std::lock_guard lock(mutex_);
    return Lookup(byBytes_, blogAddress, bytesName);
}

void MemoryImagePairs::Remember(std::string_view blogAddress, std::string_view sourceAddress,
                                std::string_view bytesName, std::string_view uploadedAddress) {
    std::lock_guard lock(mutex_);
    bySource_[{std::string(blogAddress), std::string(sourceAddress)}] = std::string(uploadedAddress);
    // Without a bytes name only the source address is remembered; an empty key would let unrelated
    // images match each other.
    if (!bytesName.empty())
        byBytes_[{std::string(blogAddress), std::string(bytesName)}] = std::string(uploadedAddress);
}

}  // namespace images
