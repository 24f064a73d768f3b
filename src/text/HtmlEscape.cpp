/*
 * Builds the result in one pass over the input, so the "&" of a reference it writes is never
 * escaped again.
 */
#include "text/HtmlEscape.h"

namespace text {

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Single bytes suffice: cp936 trail bytes start at 0x40, above all five characters.
    for (char c : text) {
        switch (c) {
            // Existing references are escaped too: "&lt;" becomes "&amp;lt;".
            case '&':
                escaped += "&amp;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace text
