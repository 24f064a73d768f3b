#include "rules/RuleFileEncoding.h"

#include <string>

namespace rules {
namespace {

// "[编辑框]", the section every rule file holds.
constexpr std::u16string_view kSection = u"[\u7F16\u8F91\u6846]";
constexpr std::string_view kSectionUtf8 = "[\xE7\xBC\x96\xE8\xBE\x91\xE6\xA1\x86]";

std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

}  // namespace

RuleFileEncoding DetectRuleFileEncoding(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
        bytes.find(Utf16Bytes(kSection, false)) != std::string_view::npos ||
        bytes.find(Utf16Bytes(kSection, true)) != std::string_view::npos)
        return RuleFileEncoding::Utf16;
    if (!bytes.starts_with("\xEF\xBB\xBF") && bytes.find(kSectionUtf8) != std::string_view::npos)
        return RuleFileEncoding::Utf8;
    return RuleFileEncoding::Readable;
}

}  // namespace rules
