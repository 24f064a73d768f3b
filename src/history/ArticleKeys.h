#pragma once
// What makes two articles the same beyond their address: the title as a reader compares it, and a
// fingerprint of the content as it was cut. Both are opaque keys, kept in the history as they come.

#include <string>
#include <string_view>

namespace history {

// The title (program text) trimmed, every run of white space as one space, Latin letters case
// folded (full-width ones too), as UTF-8.
std::string TitleKey(std::string_view programTitle);
// The same for a title in UTF-8, as the database holds it.
std::string TitleKeyOfUtf8(std::string_view utf8Title);

// A hex SHA-256 of the content (program text) with its white space collapsed as in TitleKey, so
// that line ends and indentation of another fetch do not count; empty for an empty content.
std::string ContentFingerprint(std::string_view programContent);

}  // namespace history
