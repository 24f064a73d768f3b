#include "settings/SettingsText.h"

#include "text/CharacterSize.h"
#include "text/Cp936.h"

namespace settings {

namespace {

unsigned char AsciiLower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

}  // namespace

std::size_t CharLength(std::string_view text, std::size_t pos, FileEncoding encoding) {
    return encoding == FileEncoding::Cp936 ? text::CharacterSize(text, pos) : 1;
}

bool IsBlank(unsigned char c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1A;
}

std::string_view TrimBlanks(std::string_view text) {
    // Blanks are all below 0x40, so they are never the trail byte of a double-byte character.
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(static_cast<unsigned char>(text[begin]))) ++begin;
    std::size_t end = text.size();
    while (end > begin && IsBlank(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::string_view DropLeadingControls(std::string_view name) {
    std::size_t begin = 0;
    while (begin < name.size() && static_cast<unsigned char>(name[begin]) <= 32) ++begin;
    return name.substr(begin);
}

// The two ends follow different rules: a 0x01 is dropped at the front but kept at the back, where
// only blanks go.
std::string_view NormaliseRequestedName(std::string_view name) {
    name = DropLeadingControls(name);
    std::size_t end = name.size();
    while (end > 0 && IsBlank(static_cast<unsigned char>(name[end - 1]))) --end;
    return name.substr(0, end);
}

bool NamesEqual(std::string_view a, std::string_view b, FileEncoding encoding) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size();) {
        std::size_t length = CharLength(a, i, encoding);
        if (length > 1) {
            if (a.substr(i, length) != b.substr(i, length)) return false;
        } else if (AsciiLower(static_cast<unsigned char>(a[i])) !=
                   AsciiLower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string_view CutToWholeChars(std::string_view programText, std::size_t maxBytes) {
    return text::WholeCharacters(programText, maxBytes);
}

// Blanks inside the quotes survive, only the outermost pair goes, and a lone quote character is
// kept because a pair needs two bytes.
std::string_view TrimValue(std::string_view rawValue) {
    std::string_view value = TrimBlanks(rawValue);
    // Quotes are below 0x40 and so never a trail byte: a quote byte at either end is a whole character.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

std::string ToFileText(std::string_view programText, FileEncoding encoding) {
    return encoding == FileEncoding::Utf8WithMark ? text::Cp936ToUtf8(programText) : std::string(programText);
}

std::string ToProgramText(std::string_view fileText, FileEncoding encoding) {
    return encoding == FileEncoding::Utf8WithMark ? text::Utf8ToCp936(fileText) : std::string(fileText);
}

}  // namespace settings
