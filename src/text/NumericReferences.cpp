#include "text/NumericReferences.h"

#include <cstddef>

namespace text::detail {
namespace {

constexpr unsigned long kLastCodePoint = 0x10FFFF;

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (!hex) return -1;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The end of the numeric reference at `at` ("&#"), past its ";" when it has one, when its value lies
// beyond Unicode; npos when it is no such reference.
std::size_t EndOfReferenceBeyondUnicode(std::string_view html, std::size_t at) {
    std::size_t p = at + 2;
    const bool hex = p < html.size() && (html[p] == 'x' || html[p] == 'X');
    if (hex) ++p;
    const unsigned base = hex ? 16 : 10;
    unsigned long value = 0;
    bool beyond = false;
    const std::size_t digitsFrom = p;
    for (int digit; p < html.size() && (digit = DigitValue(html[p], hex)) >= 0; ++p) {
        // Saturates instead of wrapping, so no run of digits comes back round into range.
        if (!beyond) value = value * base + static_cast<unsigned long>(digit);
        if (value > kLastCodePoint) beyond = true;
    }
    if (p == digitsFrom || !beyond) return std::string_view::npos;
    return p < html.size() && html[p] == ';' ? p + 1 : p;
}

}  // namespace

std::optional<std::string> ReplaceReferencesBeyondUnicode(std::string_view html) {
    std::optional<std::string> replaced;
    std::size_t copied = 0;
    for (std::size_t at = html.find("&#"); at != std::string_view::npos; at = html.find("&#", at + 1)) {
        const std::size_t end = EndOfReferenceBeyondUnicode(html, at);
        if (end == std::string_view::npos) continue;
        if (!replaced) replaced.emplace().reserve(html.size());
        replaced->append(html.substr(copied, at - copied)).append("&#xFFFD;");
        copied = end;
        at = end - 1;
    }
    if (replaced) replaced->append(html.substr(copied));
    return replaced;
}

}  // namespace text::detail
