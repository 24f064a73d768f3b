#include "text/WideText.h"

#include "text/Cp936.h"
#include "text/Utf8Scan.h"

namespace text {
namespace {

void AppendUnitLe(char16_t unit, std::string& out) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string wide;
    wide.reserve(utf8.size());
    auto in = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto end = in + utf8.size();
    while (in != end) {
        const char32_t cp = detail::NextUtf8(in, end);
        if (cp < 0x10000) {
            wide.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F600 leaves 0xF600 after the subtraction: the top bits give 0x3D and the unit
            // D83D, the low ten bits give 0x200 and the unit DE00.
            wide.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    return wide;
}

std::string Utf16ToUtf8(std::u16string_view wide) {
    std::string utf8;
    // Three bytes per unit is the most needed: a surrogate pair takes four bytes but spends two
    // units.
    utf8.reserve(wide.size() * 3);
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t cp = wide[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] < 0xE000) {
            // The ++i consumes the low surrogate, so the loop does not meet it again as an
            // unpaired one.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[++i] - 0xDC00);
        } else if (cp >= 0xD800 && cp < 0xE000) {
            // An unpaired surrogate has no UTF-8 form.
            cp = detail::kReplacementCharacter;
        }
        detail::AppendUtf8(cp, utf8);
    }
    return utf8;
}

}  // namespace

std::string ToWideText(std::string_view text, int codePage) {
    text = detail::UpToZero(text);
    std::u16string wide;
    if (codePage == kCodePageUtf8) wide = Utf8ToUtf16(text);
    if (codePage == kCodePageGbk) wide = Cp936ToUtf16(text);
    std::string bytes;
    bytes.reserve(wide.size() * 2 + 2);
    for (const char16_t unit : wide) AppendUnitLe(unit, bytes);
    AppendUnitLe(u'\0', bytes);
    return bytes;
}

std::string FromWideText(std::string_view wideBytes, int codePage) {
    std::u16string wide;
    wide.reserve(wideBytes.size() / 2);
    // An odd byte at the end is ignored, as it makes no whole unit.
    for (size_t i = 0; i + 1 < wideBytes.size(); i += 2) {
        // Without the unsigned casts, a byte of 0x80 or more could be sign-extended and overwrite
        // the other half.
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(wideBytes[i]) |
                                                static_cast<unsigned char>(wideBytes[i + 1]) << 8);
        if (unit == u'\0') break;
        wide.push_back(unit);
    }
    if (codePage == kCodePageGbk) return Utf16ToCp936(wide);
    if (codePage == kCodePageUtf8) return Utf16ToUtf8(wide);
    return std::string();
}

// The same text as FromWideText(ToWideText(...)) in one step, which also tells an ill-formed UTF-8
// sequence ("?") from a U+FFFD the page really holds.
std::string Utf8ToGbk(std::string_view utf8Bytes) {
    return std::string(detail::UpToZero(Utf8ToCp936(detail::UpToZero(utf8Bytes))));
}

}  // namespace text
