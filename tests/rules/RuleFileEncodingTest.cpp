#include <gtest/gtest.h>

#include "rules/RuleFileEncoding.h"
#include "text/Cp936.h"

namespace rules {
namespace {

std::string Utf16(std::string_view utf8, bool bigEndian, bool mark) {
    std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char16_t unit : text::Cp936ToUtf16(text::Utf8ToCp936(utf8))) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

TEST(RuleFileEncoding, TellsUtf8AndUtf16TheReaderDoesNotTake) {
    const std::string rule = "[编辑框]\r\n编辑框9=http://example.com/list.html\r\n";
    const std::pair<std::string, RuleFileEncoding> cases[] = {
        {text::Utf8ToCp936(rule), RuleFileEncoding::Readable},
        {rule, RuleFileEncoding::Utf8},
        // The reader takes UTF-8 behind its mark.
        {"\xEF\xBB\xBF" + rule, RuleFileEncoding::Readable},
        {Utf16(rule, false, true), RuleFileEncoding::Utf16},
        {Utf16(rule, true, true), RuleFileEncoding::Utf16},
        {Utf16(rule, false, false), RuleFileEncoding::Utf16},
        {Utf16(rule, true, false), RuleFileEncoding::Utf16},
        // Nothing to tell it by: read as the program's own text.
        {"", RuleFileEncoding::Readable},
        {"[other]\r\nkey=value\r\n", RuleFileEncoding::Readable},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(DetectRuleFileEncoding(bytes), expected) << testing::PrintToString(bytes);
}

}  // namespace
}  // namespace rules
