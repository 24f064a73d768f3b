#pragma once
// Which source images were already put on which blog, so that an image is uploaded once per blog
// and later articles (and later runs) point at the copy the blog has. The publishing history keeps
// these pairs across runs; MemoryImagePairs keeps them for one run when there is no history.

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
    virtual void Remember(std::string_view blogAddress, std::string_view sourceAddress,
                          std::string_view uploadedAddress) = 0;
};

class MemoryImagePairs : public ImagePairs {
public:
    std::optional<std::string> Find(std::string_view blogAddress, std::string_view sourceAddress) override;
    void Remember(std::string_view blogAddress, std::string_view sourceAddress,
                  std::string_view uploadedAddress) override;

private:
    std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::string> pairs_;  // guarded by mutex_
};

}  // namespace images
