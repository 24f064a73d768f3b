#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "text/TextBetween.h"

namespace text {
namespace {

using test::Gbk;

struct BetweenCase {
    const char* name;
    std::string text;
    std::string left;
    std::string right;
    // Empty text also stands for a missing marker, so the result alone does not tell the two
    // apart.
    std::string expected;
};

class TextBetweenCases : public ::testing::TestWithParam<BetweenCase> {};

TEST_P(TextBetweenCases, Cuts) {
    const BetweenCase& c = GetParam();
    EXPECT_EQ(TextBetween(c.text, c.left, c.right), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, TextBetweenCases,
    ::testing::Values(
        BetweenCase{"Simple", "abXYcd", "ab", "cd", "XY"},
        BetweenCase{"RightOnlyBeforeLeft", "cdXYab", "ab", "cd", ""},
        BetweenCase{"FirstPairOnly", "abXcd abYcd", "ab", "cd", "X"},
        BetweenCase{"NearestRightAfterLeft", "cd ab X cd Y cd", "ab", "cd", " X "},
        BetweenCase{"LeftMissing", "abc", "zz", "c", ""}, BetweenCase{"RightMissing", "abc", "a", "zz", ""},
        BetweenCase{"EmptyLeftStartsAtFirstByte", "hello world", "", " ", "hello"},
        BetweenCase{"EmptyText", "", "", "x", ""}, BetweenCase{"EmptyRightAlwaysEmpty", "abc", "a", "", ""},
        BetweenCase{"RightImmediatelyAfterLeft", "abcd", "ab", "cd", ""},
        BetweenCase{"MarkersOverlapNotShared", "abab", "aba", "ab", ""},
        BetweenCase{"QuoteMarkerInLeft", "<h1 class=\"title\">Hello</h1>",
                    "<h1 class=#\xD2\xFD\xBA\xC5title#\xD2\xFD\xBA\xC5>", "</h1>", "Hello"},
        BetweenCase{"QuoteMarkerInRight", "x=\"v\";", "x=\"", "#\xD2\xFD\xBA\xC5", "v"},
        BetweenCase{"CaseMatters", "ABxyCD", "ab", "cd", ""},
        BetweenCase{"ChineseMarkers", Gbk("标题：中文内容。完"), Gbk("标题："), Gbk("。"), Gbk("中文内容")},
        // "中文" is D6 D0 CE C4; D0 CE (the end of one character and the start of the next) is no
        // character of the text, so the marker is found only where it really stands.
        BetweenCase{"NoMatchAcrossCharacters",
                    "\xD6\xD0\xCE\xC4"
                    "a\xD0\xCE"
                    "b|",
                    "\xD0\xCE", "|", "b"},
        BetweenCase{"NothingAfterZeroByte", std::string("ab\0XYcd", 7), "ab", "cd", ""}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(ReplaceQuoteMarkers, EveryMarkerBecomesQuote) {
    EXPECT_EQ(ReplaceQuoteMarkers("a#\xD2\xFD\xBA\xC5"
                                  "b#\xD2\xFD\xBA\xC5#\xD2\xFD\xBA\xC5"),
              "a\"b\"\"");
    // An incomplete marker is left alone, byte for byte.
    EXPECT_EQ(ReplaceQuoteMarkers("#\xD2\xFD"
                                  "x"),
              "#\xD2\xFD"
              "x");
    EXPECT_EQ(ReplaceQuoteMarkers(""), "");
}

TEST(FindText, PositionsAreOneBased) {
    EXPECT_EQ(FindText("abcabc", "abc"), 1);
    EXPECT_EQ(FindText("abcabc", "abc", 2), 4);
    // A start below 1 counts as 1, while one beyond the text finds nothing.
    EXPECT_EQ(FindText("abcabc", "abc", 0), 1);
    EXPECT_EQ(FindText("abcabc", "abc", -5), 1);
    EXPECT_EQ(FindText("abcabc", "abc", 5), -1);
    EXPECT_EQ(FindText("abc", "abc", 99), -1);
    // An empty needle is found at the start position, but only if the text has a byte there.
    EXPECT_EQ(FindText("abc", ""), 1);
    EXPECT_EQ(FindText("", ""), -1);
}

TEST(FindText, TheTextEndsAtItsFirstZeroByte) {
    const std::string text("ab\0cdab", 7);
    for (bool ignoreCase : {false, true}) {
        EXPECT_EQ(FindText(text, "b", 1, ignoreCase), 2) << ignoreCase;
        EXPECT_EQ(FindText(text, "cd", 1, ignoreCase), -1) << ignoreCase;
        EXPECT_EQ(FindText(text, "b\0c", 1, ignoreCase), 2) << ignoreCase;  // the needle ends at its zero too
        EXPECT_EQ(FindText(text, "ab", 2, ignoreCase), -1) << ignoreCase;
        // Position 3 is the zero byte itself, already past the two-byte text, so even an empty
        // needle fails.
        EXPECT_EQ(FindText(text, "", 3, ignoreCase), -1) << ignoreCase;
        // The zero byte ends the text even after a lead byte; a scan that stepped over both as one
        // character would go on and find the "a".
        EXPECT_EQ(FindText(std::string("\xD6\0ab", 4), "a", 1, ignoreCase), -1) << ignoreCase;
    }
}

TEST(FindText, IgnoreCaseOverAsciiLettersOnly) {
    EXPECT_EQ(FindText("xxABC", "abc", 1, true), 3);
    EXPECT_EQ(FindText("xxABC", "abc", 1, false), -1);
    EXPECT_EQ(FindText("\xD6\xD0"
                       "A",
                       "\xD6\xD0"
                       "a",
                       1, true),
              1);
    // 0xF6 and 0xD6 differ by the case bit of ASCII letters, but are no letters.
    EXPECT_EQ(FindText("\xF6\xD0", "\xD6\xD0", 1, true), -1);
    EXPECT_EQ(FindText("\xD6\xD0\xCE\xC4", "\xD0\xCE", 1, true), -1);
    // A trail byte that is a letter belongs to its character, which has no case.
    EXPECT_EQ(FindText("\x81\x41", "\x81\x61", 1, true), -1);
    // A needle that ends in half a character is compared by that lead byte alone.
    EXPECT_EQ(FindText("x\x81\x41", "X\x81", 1, true), 1);
}

// A lead byte takes its trail byte (40 to FE) or, as GB18030's four-byte sequence, three more bytes
// along; 0x80 (the euro sign), 0xFF and a lead byte followed by neither are characters of one byte.
TEST(FindText, CharactersAreWalkedWhole) {
    struct Case {
        std::string haystack;
        std::string needle;
        long found;
    };
    const Case cases[] = {
        {"\xD6"
         "ab",
         "a", -1},
        {"\xD6"
         "ab",
         "b", 3},
        {"99\x80<", "<", 4},  // "€" before a marker
        {"\xFF<", "<", 2},
        {"\xD6<", "<", 2},
        {"\xD6\x30<", "<", 3},
        {"\x94\x39\xFC\x36"
         "9",
         "9", 5},
        {"\x94\x39\xFC\x36", "\xFC\x36", -1},
        {"a\x81\x30\x81\x30", "\x30\x81", -1},
        {"\x81\x30\x81", "0", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindText(c.haystack, c.needle), c.found)
            << test::Hex(c.haystack) << " / " << test::Hex(c.needle);
        EXPECT_EQ(FindText(c.haystack, c.needle, 1, true), c.found) << test::Hex(c.haystack);
    }
}

TEST(TextBetween, EuroBeforeMarkerIsItsOwnCharacter) {
    EXPECT_EQ(TextBetween(Gbk("<h1>售价 99€</h1>"), "<h1>", "</h1>"), Gbk("售价 99€"));
    EXPECT_EQ(TextBetween(Gbk("<h1>✓ • 😀 𠀀 한국어 €</h1>"), "<h1>", "</h1>"), Gbk("✓ • 😀 𠀀 한국어 €"));
    EXPECT_EQ(TextBetween(Gbk("标题😀：内容😀。"), Gbk("😀："), Gbk("😀。")), Gbk("内容"));
}

// The character-wise search against a plain reference over every short text of a few bytes.
TEST(FindText, AgreesWithCharacterWiseReference) {
    // A lead byte, a trail byte, a digit (the second byte of a four-byte sequence), the euro sign.
    const char alphabet[] = {'a', 'A', '\xD6', '0', '\x80', '<'};
    constexpr unsigned kLetters = sizeof alphabet;
    auto lead = [](char c) {
        return static_cast<unsigned char>(c) >= 0x81 && static_cast<unsigned char>(c) <= 0xFE;
    };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto size = [&](const std::string& s, size_t pos) -> size_t {
        if (!lead(s[pos]) || pos + 1 >= s.size()) return 1;
        if (static_cast<unsigned char>(s[pos + 1]) >= 0x40 && s[pos + 1] != '\x7F' && s[pos + 1] != '\xFF')
            return 2;
        if (pos + 3 < s.size() && digit(s[pos + 1]) && lead(s[pos + 2]) && digit(s[pos + 3])) return 4;
        return 1;
    };
    // Character by character: a single-byte character folds, a longer one must match exactly.
    auto reference = [&](const std::string& haystack, const std::string& needle, bool ignoreCase) -> long {
        for (size_t pos = 0; pos < haystack.size(); pos += size(haystack, pos)) {
            if (pos + needle.size() > haystack.size()) continue;
            bool same = true;
            for (size_t i = 0; i < needle.size() && same;) {
                const size_t n = size(haystack, pos + i);
                if (n == 1 && ignoreCase) {
                    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
                    same = lower(haystack[pos + i]) == lower(needle[i]);
                } else {
                    same = haystack.compare(pos + i, std::min(n, needle.size() - i), needle, i, n) == 0;
                }
                i += n;
            }
            if (same) return static_cast<long>(pos) + 1;
        }
        return -1;
    };
    auto word = [&](unsigned code, size_t length) {
        std::string s;
        for (size_t i = 0; i < length; ++i, code /= kLetters) s.push_back(alphabet[code % kLetters]);
        return s;
    };
    auto power = [](unsigned base, size_t exponent) {
        unsigned result = 1;
        while (exponent-- > 0) result *= base;
        return result;
    };
    for (size_t length = 1; length <= 6; ++length) {
        for (unsigned code = 0; code < power(kLetters, length); ++code) {
            // Long ASCII runs in front exercise the block-wise skipping.
            const std::string haystack = std::string(length * 3, 'z') + word(code, length);
            for (size_t needleLength = 1; needleLength <= 2; ++needleLength) {
                for (unsigned n = 0; n < power(kLetters, needleLength); ++n) {
                    const std::string needle = word(n, needleLength);
                    ASSERT_EQ(FindText(haystack, needle), reference(haystack, needle, false))
                        << test::Hex(haystack) << " / " << test::Hex(needle);
                    ASSERT_EQ(FindText(haystack, needle, 1, true), reference(haystack, needle, true));
                }
            }
        }
    }
}

}  // namespace
}  // namespace text
