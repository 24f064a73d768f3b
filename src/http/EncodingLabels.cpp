/*
 * Trims and lowercases a charset label, then searches the included table from the top, where the
 * first equal row decides.
 */
#include "http/EncodingLabels.h"

#include <string>

namespace http {
namespace {

struct LabelRow {
    std::string_view label;
    std::string_view encoding;
};

constexpr LabelRow kLabels[] = {
#include "EncodingLabelTable.inc"
};

bool IsAsciiWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

}  // namespace

std::optional<std::string_view> ResolveEncodingLabel(std::string_view label) {
    while (!label.empty() && IsAsciiWhitespace(label.front())) label.remove_prefix(1);
    while (!label.empty() && IsAsciiWhitespace(label.back())) label.remove_suffix(1);
    // Only A to Z are lowered, independent of the locale; the table's labels must be lowercase to
    // match.
    std::string lowered(label);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (const LabelRow& row : kLabels) {
        if (row.label == lowered) return row.encoding;
    }
    // An empty or blank label also takes this path unless the table lists an empty one.
    return std::nullopt;
}

}  // namespace http
