/*
 * Turns a cp936 fragment into its rendered text in one pass over the bytes, or gives up with
 * nullopt so that the HTML parser can take over. Ordinary bytes are not copied one by one: they
 * gather in a run that goes to the TextRenderer when a character reference, a broken byte pair or
 * the end interrupts it. The two reference readers return the length they consumed, and their 0
 * makes the whole fragment fall back, dropping what was rendered so far.
 */
#include "text/HtmlPlainText.h"

#include "text/Cp936.h"
#include "text/Cp936Tables.h"
#include "text/HtmlTextRenderer.h"

namespace text::detail {
namespace {

struct NamedReference {
    std::string_view name;
    char16_t character;
};

// The references titles really use. Any other name goes to the parser, which knows them all.
constexpr NamedReference kNamedReferences[] = {
    {"amp", u'&'},        {"lt", u'<'},         {"gt", u'>'},          {"quot", u'"'},
    {"apos", u'\''},      {"nbsp", u'\u00A0'},  {"middot", u'\u00B7'}, {"hellip", u'\u2026'},
    {"mdash", u'\u2014'}, {"ndash", u'\u2013'}, {"ldquo", u'\u201C'},  {"rdquo", u'\u201D'},
    {"lsquo", u'\u2018'}, {"rsquo", u'\u2019'}, {"times", u'\u00D7'},  {"laquo", u'\u00AB'},
    {"raquo", u'\u00BB'}, {"copy", u'\u00A9'},  {"reg", u'\u00AE'},    {"euro", u'\u20AC'},
};

bool IsAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "&#123;" or "&#x7B;" at the start of `text`: its length, or 0 when it is not one we take.
size_t NumericReference(std::string_view text, char32_t& character) {
    size_t i = 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    const size_t firstDigit = i;
    uint64_t value = 0;
    while (i < text.size() && DigitValue(text[i], hex) >= 0) {
        // Once past the Unicode limit the value stops growing, so a long row of digits cannot
        // overflow it, yet the digits are still consumed up to the ";".
        if (value <= 0x10FFFF)
            value = value * (hex ? 16 : 10) + static_cast<uint64_t>(DigitValue(text[i], hex));
        ++i;
    }
    // "&#;" and "&#65" without its semicolon both end here.
    if (i == firstDigit || i >= text.size() || text[i] != ';') return 0;
    // Codes 0x80 to 0x9F stand for windows-1252 characters; the parser has that table.
    if (value >= 0x80 && value <= 0x9F) return 0;
    // Zero, surrogates and values out of range are no characters: "&#0;" and "&#xD800;" both give
    // U+FFFD.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) value = 0xFFFD;
    character = static_cast<char32_t>(value);
    return i + 1;
}

size_t NamedReferenceAt(std::string_view text, char32_t& character) {
    for (const NamedReference& reference : kNamedReferences) {
        const size_t length = reference.name.size();
        // The size test comes first and keeps text[length + 1] in range. For "&amp;" length is 3,
        // text[4] is the ";" and 5 is returned. The match is case-sensitive, so "&AMP;" is not
        // taken.
        if (text.size() > length + 1 && text.substr(1, length) == reference.name && text[length + 1] == ';') {
            character = reference.character;
            return length + 2;
        }
    }
    return 0;
}

}  // namespace

std::optional<std::string> PlainFragmentText(std::string_view fragment) {
    if (fragment.find('<') != std::string_view::npos) return std::nullopt;
    TextRenderer renderer;
    size_t runStart = 0;
    // Leaves runStart alone: whoever flushes in mid-fragment must then move it past what was
    // handled, or the run would be rendered twice.
    auto flush = [&](size_t end) { renderer.Text(fragment.substr(runStart, end - runStart), false); };
    for (size_t i = 0; i < fragment.size();) {
        const auto byte = static_cast<unsigned char>(fragment[i]);
        if (byte == '&') {
            const std::string_view rest = fragment.substr(i);
            if (rest.size() < 2 || !(IsAsciiAlphanumeric(rest[1]) || rest[1] == '#')) {
                ++i;  // an ampersand that starts no reference is itself
                continue;
            }
            char32_t character = 0;
            const size_t length =
                rest[1] == '#' ? NumericReference(rest, character) : NamedReferenceAt(rest, character);
            if (length == 0) return std::nullopt;
            flush(i);
            const std::string bytes =
                character < 0x10000 ? Utf16ToCp936(std::u16string(1, static_cast<char16_t>(character))) : "?";
            // A blank written as a reference, such as "&#32;", collapses like a typed one; a
            // no-break space goes to Glyph whatever byte it converts to.
            if (bytes.size() == 1 && IsCollapsibleSpace(bytes[0]) && character != u'\u00A0') {
                renderer.Text(bytes, false);
            } else {
                renderer.Glyph(bytes);
            }
            i += length;
            runStart = i;
        } else if (byte >= 0x81 && byte <= 0xFE) {
            if (i + 1 < fragment.size() &&
                Cp936Tables::IsTrail(static_cast<unsigned char>(fragment[i + 1]))) {
                // Both bytes are stepped over together, since a trail byte may itself lie in the
                // lead range: in D6 D0, D0 would otherwise start a pair of its own.
                i += 2;
                continue;
            }
            // A lead byte without its trail byte reads as U+FFFD, which cp936 writes as "?".
            flush(i);
            renderer.Glyph("?");
            // Only the lead byte is consumed; the byte after it is examined afresh and may be an
            // "&".
            runStart = ++i;
        } else {
            ++i;
        }
    }
    flush(fragment.size());
    return renderer.Take();
}

}  // namespace text::detail
