/*
 * Answers from two stores, this run's memory first and the publishing history second, and writes
 * each new pair to both. A pair found only in the history is returned without being copied into
 * memory.
 */
#include "images/HistoryImagePairs.h"

namespace images {

std::optional<std::string> HistoryImagePairs::Find(std::string_view blogAddress,
                                                   std::string_view sourceAddress) {
    if (std::optional<std::string> known = thisRun_.Find(blogAddress, sourceAddress)) return known;
    return copies_.Find(blogAddress, sourceAddress);
}

void HistoryImagePairs::Remember(std::string_view blogAddress, std::string_view sourceAddress,
                                 std::string_view uploadedAddress) {
    thisRun_.Remember(blogAddress, sourceAddress, uploadedAddress);
    copies_.Remember(blogAddress, sourceAddress, uploadedAddress);
}

}  // namespace images
