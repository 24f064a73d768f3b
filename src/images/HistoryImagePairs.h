#pragma once

#include "history/ImageCopies.h"
#include "history/PublishHistory.h"
#include "images/ImagePairs.h"

namespace images {

// The pairs of a batch run: kept in the publishing history, and in memory for this run as well, so
// that a history that could not be opened still has each image uploaded once per blog in the run.
class HistoryImagePairs : public ImagePairs {
public:
    // The history must outlive it; it may be closed.
    explicit HistoryImagePairs(history::PublishHistory& history) : copies_(history) {}

    std::optional<std::string> Find(std::string_view blogAddress, std::string_view sourceAddress) override;
    std::optional<std::string> FindBytes(std::string_view blogAddress, std::string_view bytesName) override;
    void Remember(std::string_view blogAddress, std::string_view sourceAddress, std::string_view bytesName,
                  std::string_view uploadedAddress) override;

private:
    history::ImageCopies copies_;
    MemoryImagePairs thisRun_;
};

}  // namespace images
