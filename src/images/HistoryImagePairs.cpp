/*
 * Looks up uploaded copies in two stores, this run's memory first and the publishing history
 * second, and writes each new pair to both. A pair the history could not keep is thus still found
 * for as long as this object lives.
 */
#include "images/HistoryImagePairs.h"

namespace images {

std::optional<std::string> HistoryImagePairs::Find(std::string_view blogAddress,
                                                   std::string_view sourceAddress) {
    if (std::optional<std::string> known = thisRun_.Find(blogAddress, sourceAddress)) return known;
    return copies_.Find(blogAddress, sourceAddress);
}

std::optional<std::string> HistoryImagePairs::FindBytes(std::string_view blogAddress,
                                                        std::string_view bytesName) {
    if (std::optional<std::string> known = thisRun_.FindBytes(blogAddress, bytesName)) return known;
    return copies_.FindBytes(blogAddress, bytesName);
}

void HistoryImagePairs::Remember(std::string_view blogAddress, std::string_view sourceAddress,
                                 std::string_view bytesName, std::string_view uploadedAddress) {
    // Both stores get the same four values, so either can answer by source address or by bytes
    // name.
    thisRun_.Remember(blogAddress, sourceAddress, bytesName, uploadedAddress);
    copies_.Remember(blogAddress, sourceAddress, bytesName, uploadedAddress);
}

}  // namespace images
