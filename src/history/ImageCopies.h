#pragma once
// The images put on each blog, kept in the history database: a source image is uploaded to a blog
// once, and later articles, in this run or a later one, point at the copy the blog already has,
// found by the image's address or by the hash of its bytes.
// Like the history, it never stops publishing: on a closed or failing database it finds nothing and
// remembers nothing.

#include <optional>
#include <string>
#include <string_view>

#include "history/PublishHistory.h"

namespace history {

class ImageCopies {
public:
    // The history must outlive it; it may be opened or closed meanwhile.
    explicit ImageCopies(PublishHistory& history) : history_(history) {}

    // The blog's address of the copy of the source image on that blog.
    std::optional<std::string> Find(std::string_view blog, std::string_view source);
    // The blog's address of a copy of these bytes, by the name they are uploaded under (their hash;
    // see images::ImageFileName), whatever address they came from.
    std::optional<std::string> FindBytes(std::string_view blog, std::string_view bytesName);
    bool Remember(std::string_view blog, std::string_view source, std::string_view bytesName,
                  std::string_view uploaded);

private:
    PublishHistory& history_;
};

}  // namespace history
