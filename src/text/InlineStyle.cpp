/*
 * Tells from a style attribute's text whether the element ends up with display none. The text
 * first loses its comments, is then cut into declarations at top-level semicolons, and each valid
 * display declaration updates a running answer together with the priority it was set at. Malformed
 * declarations are passed over and leave that answer alone. The helpers keep no state, and their
 * views point into the caller's text, so that text must outlive them.
 */
#include "text/InlineStyle.h"

#include <string>

namespace text::detail {
namespace {

bool IsCssBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsCssBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsCssBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

// The style text without its comments.
std::string WithoutComments(std::string_view style) {
    std::string result;
    result.reserve(style.size());
    for (size_t i = 0; i < style.size();) {
        if (style.substr(i, 2) == "/*") {
            const size_t end = style.find("*/", i + 2);
            if (end == std::string_view::npos) break;
            i = end + 2;
            result.push_back(' ');
        } else {
            result.push_back(style[i++]);
        }
    }
    return result;
}

// The end of the declaration starting at `from`: the next ";" outside quotes and brackets.
size_t DeclarationEnd(std::string_view style, size_t from) {
    char quote = 0;
    int depth = 0;
    for (size_t i = from; i < style.size(); ++i) {
        const char c = style[i];
        if (quote) {
            if (c == '\\') {
                // The escaped character is skipped, so \" does not close the string. A backslash
                // at the very end moves i past the size, which just ends the loop.
                ++i;
            } else if (c == quote) {
                quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(' || c == '[') {
            // Depth keeps the semicolon in url(data:image/png;base64,x) from ending the
            // declaration. A closing bracket without an opener is ignored, so depth never drops
            // below zero.
            ++depth;
        } else if ((c == ')' || c == ']') && depth > 0) {
            --depth;
        } else if (c == ';' && depth == 0) {
            return i;
        }
    }
    return style.size();
}

// A display value the way CSS reads it: one or more keywords, nothing else (anything else is an
// invalid declaration, which changes nothing).
bool IsKeywords(std::string_view value) {
    if (value.empty()) return false;
    for (const char c : value) {
        const char lower = LowerAscii(c);
        if (!(lower >= 'a' && lower <= 'z') && c != '-' && !IsCssBlank(c)) return false;
    }
    return true;
}

}  // namespace

bool StyleHidesElement(std::string_view styleAttribute) {
    // Without a "d" there can be no "display", so most of the work, including the copy, is
    // skipped.
    if (styleAttribute.find_first_of("dD") == std::string_view::npos) return false;
    const std::string style = WithoutComments(styleAttribute);
    bool hidden = false;
    bool important = false;
    for (size_t from = 0; from <= style.size();) {
        const size_t end = DeclarationEnd(style, from);
        const std::string_view declaration = std::string_view(style).substr(from, end - from);
        // The last declaration ends at style.size(), so this becomes size + 1 and stops the loop.
        from = end + 1;
        const size_t colon = declaration.find(':');
        if (colon == std::string_view::npos ||
            !SameIgnoringCase(Trimmed(declaration.substr(0, colon)), "display"))
            continue;
        std::string_view value = Trimmed(declaration.substr(colon + 1));
        bool isImportant = false;
        if (const size_t bang = value.rfind('!'); bang != std::string_view::npos) {
            // Any word but "important" after the "!" voids the whole declaration: "none !x"
            // changes nothing.
            if (!SameIgnoringCase(Trimmed(value.substr(bang + 1)), "important")) continue;
            isImportant = true;
            value = Trimmed(value.substr(0, bang));
        }
        // In "display:none !important; display:block" the second declaration is dropped here and
        // the element stays hidden; with !important on both, the later one wins.
        if (!IsKeywords(value) || (important && !isImportant)) continue;
        hidden = SameIgnoringCase(value, "none");
        important = isImportant;
    }
    return hidden;
}

}  // namespace text::detail
