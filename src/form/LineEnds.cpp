/*
 * Gives a break's characters and measures a text's first line.
 */
#include "form/LineEnds.h"

namespace form {

std::string_view LineEndText(LineEnd end) {
    switch (end) {
        case LineEnd::CrLf:
            return "\r\n";
        case LineEnd::Lf:
            return "\n";
        case LineEnd::Cr:
            return "\r";
        case LineEnd::None:
            break;
    }
    return {};
}

std::size_t FirstLineSize(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) return text.size();
    // Past a final CR, substr yields just that CR: "ab\r" gives 3, "ab\r\ncd" gives 4.
    return at + (text.substr(at, 2) == "\r\n" ? 2 : 1);
}

}  // namespace form
