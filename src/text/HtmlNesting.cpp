#include "text/HtmlNesting.h"

#include <array>
#include <initializer_list>

namespace text::detail {
namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool NameIn(std::string_view name, std::initializer_list<std::string_view> names) {
    for (const std::string_view candidate : names) {
        if (candidate == name) return true;
    }
    return false;
}

// Elements that never hold others open: void elements, and those a following sibling closes.
bool LeavesDepthAlone(std::string_view name) {
    return NameIn(name, {"area",  "base",  "br",    "col",      "embed",    "hr",  "img",    "input",
                         "link",  "meta",  "param", "source",   "track",    "wbr", "keygen", "p",
                         "li",    "dt",    "dd",    "option",   "optgroup", "tr",  "td",     "th",
                         "tbody", "thead", "tfoot", "colgroup", "rb",       "rt",  "rp"});
}

// Elements whose content is text up to their end tag.
bool HoldsRawText(std::string_view name) {
    return NameIn(name, {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes",
                         "noscript", "plaintext"});
}

// The end of the tag that starts at `start` (just past its ">"), minding quoted attribute values.
size_t TagEnd(std::string_view html, size_t start) {
    char quote = 0;
    for (size_t i = start + 1; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return html.size();
}

// The lower-case tag name at `from`, at most 16 letters (enough to tell the names above apart).
std::string_view TagName(std::string_view html, size_t from, std::array<char, 16>& buffer) {
    size_t length = 0;
    while (from + length < html.size() && length < buffer.size()) {
        const char c = html[from + length];
        if (!IsLetter(c) && !(length > 0 && c >= '0' && c <= '9')) break;
        buffer[length] = Lower(c);
        ++length;
    }
    return std::string_view(buffer.data(), length);
}

// Where the raw text of `name` ends: at its end tag, or at the end of the fragment.
size_t RawTextEnd(std::string_view html, size_t from, std::string_view name) {
    for (size_t at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 2)) {
        std::array<char, 16> buffer;
        if (TagName(html, at + 2, buffer) == name) return at;
    }
    return html.size();
}

}  // namespace

std::optional<std::string> LimitNesting(std::string_view html, int maxDepth) {
    std::string kept;
    bool limited = false;
    int depth = 0;
    size_t copied = 0;  // html[copied, ...) is not yet in `kept`
    auto drop = [&](size_t from, size_t to) {
        if (!limited) kept.reserve(html.size());
        limited = true;
        kept.append(html.substr(copied, from - copied));
        copied = to;
    };
    for (size_t at = html.find('<'); at != std::string_view::npos && at + 1 < html.size();
         at = html.find('<', at)) {
        const char next = html[at + 1];
        if (html.substr(at, 4) == "<!--") {
            const size_t close = html.find("-->", at + 4);
            at = close == std::string_view::npos ? html.size() : close + 3;
            continue;
        }
        const bool endTag = next == '/';
        if (next == '!' || next == '?') {
            at = TagEnd(html, at);
            continue;
        }
        if (!IsLetter(endTag ? (at + 2 < html.size() ? html[at + 2] : '\0') : next)) {
            ++at;
            continue;
        }
        std::array<char, 16> buffer;
        const std::string_view name = TagName(html, at + (endTag ? 2 : 1), buffer);
        const size_t end = TagEnd(html, at);
        if (endTag) {
            if (!LeavesDepthAlone(name) && depth > 0) {
                if (depth > maxDepth) drop(at, end);
                --depth;
            }
            at = end;
            continue;
        }
        if (HoldsRawText(name)) {
            at = RawTextEnd(html, end, name);
            continue;
        }
        const bool selfClosing = end >= 2 && html[end - 2] == '/';
        if (!selfClosing && !LeavesDepthAlone(name)) {
            ++depth;
            if (depth > maxDepth) drop(at, end);
        }
        at = end;
    }
    if (!limited) return std::nullopt;
    kept.append(html.substr(copied));
    return kept;
}

}  // namespace text::detail
