#pragma once
// Which source images were already put on which blog, so that an image is uploaded once per blog
// and later articles (and later runs) point at the copy the blog has. A copy is found by the
// image's address, or, once its bytes are fetched, by the name they are uploaded under (their hash;
// see ImageFileName): the same bytes at two addresses are one image. The publishing history keeps
// these pairs across runs; MemoryImagePairs keeps them for one run (or one article).

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace images {

class ImagePairs {
public:
    virtual ~ImagePairs() = default;
    // The blog's address of the image uploaded from `sourceAddress` to the blog at `blogAddress`.
    virtual std::optional<std::string> Find(std::string_view blogAddress, std::string_view sourceAddress) = 0;
    // The blog's address of a copy of the bytes uploaded under `bytesName`, from whatever address.
    virtual std::optional<std::string> FindBytes(std::string_view blogAddress,
                                                 std::string_view bytesName) = 0;
    virtual void Remember(std::string_view blogAddress, std::string_view sourceAddress,
                          std::string_view bytesName, std::string_view uploadedAddress) = 0;
};

class MemoryImagePairs : public ImagePairs {
public:
    std::optional<std::string> Find(std::string_view blogAddress, std::string_view sourceAddress) override;
    std::optional<std::string> FindBytes(std::string_view blogAddress, std::string_view bytesName) override;
    void Remember(std::string_view blogAddress, std::string_view sourceAddress, std::string_view bytesName,
                  std::string_view uploadedAddress) override;

private:
    using Key = std::pair<std::string, std::string>;  // blog, source address or bytes name
    std::mutex mutex_;
    std::map<Key, std::string> bySource_;  // guarded by mutex_
    std::map<Key, std::string> byBytes_;   // guarded by mutex_
};

}  // namespace images
