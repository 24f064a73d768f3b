#include "text/HtmlTextBound.h"

#include <algorithm>
#include <array>
#include <string>

#include "text/CharacterSize.h"
#include "text/InlineStyle.h"
#include "text/Utf8Scan.h"

// The reading follows the HTML tokenizer's data state only as far as it is sure: text counted before
// a tag is text the parser puts in the tree, under elements that were all opened before it and none of
// which hides what it holds. Nothing later in the fragment can move such text into a hidden element,
// so the count so far is a bound on the whole. Anything else stops the reading with "not sure".

namespace text {
namespace {

// Elements whose content is not shown, or that change how the parser reads what follows or where it
// puts it; their start tag ends the quick reading.
constexpr std::array<std::string_view, 36> kStopElements = {
    "head",     "title",  "script",   "style", "template", "noscript", "iframe",    "noembed", "noframes",
    "textarea", "select", "datalist", "meta",  "link",     "base",     "param",     "source",  "track",
    "input",    "rp",     "video",    "audio", "object",   "canvas",   "details",   "svg",     "math",
    "html",     "body",   "frameset", "frame", "colgroup", "col",      "plaintext", "xmp",     "listing",
};

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiAlphanumeric(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

// Blanks inside a tag; a carriage return is one too, since the parser reads it as a line feed.
bool IsTagBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool SameIgnoringCase(std::string_view text, std::string_view lowerName) {
    return std::equal(text.begin(), text.end(), lowerName.begin(), lowerName.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a + 32) : a) == b;
    });
}

bool StopsReading(std::string_view name) {
    return std::any_of(kStopElements.begin(), kStopElements.end(),
                       [name](std::string_view stop) { return SameIgnoringCase(name, stop); });
}

class BoundReader {
public:
    explicit BoundReader(std::string_view html) : html_(html) {}

    bool ShowsAtLeast(std::size_t wanted) {
        std::size_t shown = 0;
        for (std::size_t i = 0; i < html_.size() && shown < wanted;) {
            const auto byte = static_cast<unsigned char>(html_[i]);
            if (byte == '<') {
                if (!SkipMarkup(i)) return false;
            } else if (byte == '&') {
                // A reference may stand for a blank or for nothing at all: none is counted.
                ++i;
                while (i < html_.size() && (IsAsciiAlphanumeric(html_[i]) || html_[i] == '#')) ++i;
                if (i < html_.size() && html_[i] == ';') ++i;
            } else if (byte >= 0x80) {
                const std::size_t size = CharacterSize(html_, i);
                // A pair shows as itself. A lone byte may read as U+FFFD, and a four-byte sequence
                // may be a no-break space that ends up a blank: neither is counted.
                if (size == 2) ++shown;
                i += size;
            } else {
                if (byte > ' ' && byte != 0x7F) ++shown;
                ++i;
            }
        }
        return shown >= wanted;
    }

private:
    // Moves `i` past the markup at its "<": a tag, a comment, a declaration, or a "<" that is text.
    // False when the reading must stop there.
    bool SkipMarkup(std::size_t& i) const {
        const char next = At(i + 1);
        if (IsAsciiLetter(next)) return SkipTag(i, i + 1, false);
        if (next == '/') return IsAsciiLetter(At(i + 2)) && SkipTag(i, i + 2, true);
        if (next == '!' || next == '?') {
            // A comment ends at its first "-->" at the latest, anything else of the kind at its
            // first ">"; skipping to there skips no less than the parser does.
            const bool comment = html_.compare(i, 4, "<!--") == 0;
            const std::size_t end = html_.find(comment ? "-->" : ">", i + 2);
            if (end == std::string_view::npos) return false;
            i = end + (comment ? 3 : 1);
            return true;
        }
        ++i;  // a "<" that starts nothing is text, not counted
        return true;
    }

    // The tag whose name starts at `nameStart`: moves `i` past it, or says the reading stops, also
    // at attributes of a form the tokenizer reads in ways not followed here.
    bool SkipTag(std::size_t& i, std::size_t nameStart, bool endTag) const {
        std::size_t p = nameStart;
        while (p < html_.size() && !IsTagBlank(html_[p]) && html_[p] != '/' && html_[p] != '>') ++p;
        const std::string_view name = html_.substr(nameStart, p - nameStart);
        // An end tag of these leaves the body in ways the parser handles apart.
        if (endTag ? SameIgnoringCase(name, "body") || SameIgnoringCase(name, "html") : StopsReading(name))
            return false;
        bool styleSeen = false;
        for (;;) {
            while (p < html_.size() && IsTagBlank(html_[p])) ++p;
            if (p >= html_.size()) return false;
            if (html_[p] == '>') break;
            if (html_[p] == '/') {
                if (At(p + 1) != '>') return false;
                ++p;
                break;
            }
            const std::size_t nameFrom = p;
            while (p < html_.size() && !IsTagBlank(html_[p]) && html_[p] != '/' && html_[p] != '>' &&
                   html_[p] != '=') {
                if (html_[p] == '"' || html_[p] == '\'' || html_[p] == '<') return false;
                ++p;
            }
            if (p == nameFrom) return false;  // "=" where a name belongs
            const std::string_view attribute = html_.substr(nameFrom, p - nameFrom);
            std::string_view value;
            while (p < html_.size() && IsTagBlank(html_[p])) ++p;
            if (At(p) == '=') {
                ++p;
                while (p < html_.size() && IsTagBlank(html_[p])) ++p;
                if (p >= html_.size() || html_[p] == '>') return false;
                if (html_[p] == '"' || html_[p] == '\'') {
                    const std::size_t close = html_.find(html_[p], p + 1);
                    if (close == std::string_view::npos) return false;
                    value = html_.substr(p + 1, close - p - 1);
                    p = close + 1;
                    if (p < html_.size() && !IsTagBlank(html_[p]) && html_[p] != '/' && html_[p] != '>')
                        return false;
                } else {
                    const std::size_t valueFrom = p;
                    while (p < html_.size() && !IsTagBlank(html_[p]) && html_[p] != '>') {
                        const char c = html_[p];
                        if (c == '"' || c == '\'' || c == '<' || c == '=' || c == '`') return false;
                        ++p;
                    }
                    value = html_.substr(valueFrom, p - valueFrom);
                }
            }
            if (endTag) continue;
            if (SameIgnoringCase(attribute, "hidden")) return false;
            if (SameIgnoringCase(attribute, "style") && !styleSeen) {
                styleSeen = true;
                // A reference would be decoded first, and cp936 trail bytes look like brackets.
                for (const char c : value) {
                    if (c == '&' || static_cast<unsigned char>(c) >= 0x80 || c < ' ') return false;
                }
                if (detail::StyleHidesElement(value)) return false;
            }
        }
        i = p + 1;
        return true;
    }

    char At(std::size_t p) const { return p < html_.size() ? html_[p] : '\0'; }

    std::string_view html_;
};

}  // namespace

bool ShowsAtLeast(std::string_view htmlFragment, std::size_t characters) {
    return BoundReader(detail::UpToZero(htmlFragment)).ShowsAtLeast(characters);
}

}  // namespace text
