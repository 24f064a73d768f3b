/*
 * Pins the conversions between cp936 text and UTF-8 or UTF-16. Tables of named cases fix single
 * results in each direction, and loops send whole ranges there and back and expect the starting
 * bytes again. The last tests hold the in-place conversion against the copying one and check the
 * character references. Characters without a one- or two-byte form take GB18030's four bytes,
 * while broken input gives "?" towards cp936 and U+FFFD towards UTF-8.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "text/Cp936.h"

namespace text {
namespace {

using test::Hex;

struct ToCp936Case {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string utf8;
    std::string cp936;
};

class Utf8ToCp936Cases : public ::testing::TestWithParam<ToCp936Case> {};

TEST_P(Utf8ToCp936Cases, GivesProgramTextBytes) {
    EXPECT_EQ(Hex(Utf8ToCp936(GetParam().utf8)), Hex(GetParam().cp936));
}

// Four-byte values can be checked by counting: the last byte runs through 10 values from 0x30, the
// third through 126 from 0x81. U+00A6 lies 38 after U+0080, and U+00A4 between them has a pair, so
// its index is 37 = 3 * 10 + 7, giving 0x84 0x37 after 0x81 0x30. A cut-off sequence gives one
// mark for its bytes together, but the encoded surrogate gives three, as 0xA0 cannot follow 0xED.
INSTANTIATE_TEST_SUITE_P(
    Conversions, Utf8ToCp936Cases,
    ::testing::Values(ToCp936Case{"Ascii", "plain <a href=\"x\">", "plain <a href=\"x\">"},
                      ToCp936Case{"Chinese", "中文标题", "\xD6\xD0\xCE\xC4\xB1\xEA\xCC\xE2"},
                      ToCp936Case{"EuroIsByte80", "€", "\x80"},
                      ToCp936Case{"NoBreakSpaceIsSpace", "a\u00A0b", "a b"},
                      ToCp936Case{"AccentedLetterOfTheTable", "é", "\xA8\xA6"},
                      // What cp936 lacks is GB18030's four-byte sequence, no longer a best fit or "?".
                      ToCp936Case{"BrokenBarNoBestFit", "\u00A6", "\x81\x30\x84\x37"},
                      ToCp936Case{"UmlautNoBestFit", "\u00E4", "\x81\x30\x8A\x31"},
                      ToCp936Case{"CentSignNoBestFit", "\u00A2", "\x81\x30\x84\x34"},
                      ToCp936Case{"ThaiLetter", "\u0E01", "\x81\x32\xCE\x39"},
                      ToCp936Case{"NoControlByteFallback", "\uFFE9", "\x84\x31\xA2\x37"},
                      ToCp936Case{"BulletAndCheckMark", "\u2022\u2713", "\x81\x36\xA6\x31\x81\x37\xBD\x37"},
                      ToCp936Case{"Hangul", "\uD55C", "\x83\x36\x84\x33"},
                      ToCp936Case{"Emoji", "a\U0001F600b",
                                  "a\x94\x39\xFC\x36"
                                  "b"},
                      ToCp936Case{"RareIdeograph", "\U00020000", "\x95\x32\x82\x36"},
                      ToCp936Case{"LastCodePoint", "\U0010FFFF", "\xE3\x32\x9A\x35"},
                      ToCp936Case{"ReplacementCharacterItself", "\uFFFD", "\x84\x31\xA4\x37"},
                      ToCp936Case{"C1Control", "\u0080", "\x81\x30\x81\x30"},
                      ToCp936Case{"InvalidByte",
                                  "a\xFF"
                                  "b",
                                  "a?b"},
                      ToCp936Case{"TruncatedSequenceOneMark",
                                  "a\xE4\xB8"
                                  "b",
                                  "a?b"},
                      ToCp936Case{"EncodedSurrogate", "\xED\xA0\x80", "???"},
                      ToCp936Case{"ZeroByteKept", std::string("a\0b", 3), std::string("a\0b", 3)},
                      ToCp936Case{"Empty", "", ""}),
    [](const auto& instance) { return std::string(instance.param.name); });

struct ToUtf8Case {
    const char* name;
    std::string cp936;
    std::string utf8;
};

class Cp936ToUtf8Cases : public ::testing::TestWithParam<ToUtf8Case> {};

TEST_P(Cp936ToUtf8Cases, ReadsWindowsBytes) {
    EXPECT_EQ(Cp936ToUtf8(GetParam().cp936), GetParam().utf8);
}

// In the cut-short case the last byte, "/" or 0x2F, is below 0x30, so only the first 0x81 becomes
// a mark and reading resumes at "0"; the second 0x81 fails the same way. A complete four-byte form
// without a character gives one mark: 0xE3 0x32 0x9A 0x35 is U+10FFFF, so the same bytes ending in
// 0x36 lie one past it.
INSTANTIATE_TEST_SUITE_P(
    Conversions, Cp936ToUtf8Cases,
    ::testing::Values(ToUtf8Case{"Chinese", "\xD6\xD0\xCE\xC4", "中文"},
                      ToUtf8Case{"Byte80IsEuro", "\x80", "€"}, ToUtf8Case{"LeadAtEnd", "a\xD6", "a\uFFFD"},
                      ToUtf8Case{"LeadBeforeNonTrailKeepsIt",
                                 "\xD6"
                                 "0",
                                 "\uFFFD"
                                 "0"},
                      ToUtf8Case{"TrailByte7F", "\xD6\x7F", "\uFFFD\x7F"},
                      ToUtf8Case{"AsciiAsTrail",
                                 "\x81\x40\xD6"
                                 "a",
                                 "\u4E02\u8B05"},
                      ToUtf8Case{"FourByteFirstPlane", "\x81\x36\xA6\x31", "\u2022"},
                      ToUtf8Case{"FourByteBeyondFirstPlane", "\x94\x39\xFC\x36", "\U0001F600"},
                      ToUtf8Case{"FourByteCutShort",
                                 "\x81\x30\x81"
                                 "/",
                                 "\uFFFD"
                                 "0\uFFFD"
                                 "/"},
                      ToUtf8Case{"FourByteWithoutCharacter", "\x84\x31\xA5\x30", "\uFFFD"},
                      ToUtf8Case{"FourBytePastLastCodePoint", "\xE3\x32\x9A\x36", "\uFFFD"},
                      ToUtf8Case{"Byte80BeforeMarker", "\x80<", "€<"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Every two-byte character of the code page survives the way to UTF-8 and to UTF-16 and back.
TEST(Cp936RoundTrip, EveryTwoByteCharacter) {
    int checked = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            // 0x7F is no second byte, which leaves 190 of the 191 values from 0x40 to 0xFE; with
            // 126 leads that makes 23940 pairs.
            if (trail == 0x7F) continue;
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string utf8 = Cp936ToUtf8(bytes);
            ASSERT_NE(utf8, "\uFFFD") << Hex(bytes);
            ASSERT_EQ(Hex(Utf8ToCp936(utf8)), Hex(bytes));
            ASSERT_EQ(Hex(Utf16ToCp936(Cp936ToUtf16(bytes))), Hex(bytes));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 126 * 190);
}

// The block-wise ASCII copy must hand over to the character loop at every offset.
TEST(Cp936RoundTrip, ChineseAtEveryOffsetOfAsciiRuns) {
    for (size_t prefix = 0; prefix < 20; ++prefix) {
        // The two ASCII runs vary in length: prefixes 0 to 8 give a second run just as long, while
        // a prefix of 10 gives one of 1. The tail then mixes cp936 forms of two, one, four and
        // four bytes.
        const std::string utf8 = std::string(prefix, 'x') + "中" + std::string(prefix % 9, 'y') + "文€😀•z";
        const std::string cp936 = Utf8ToCp936(utf8);
        EXPECT_EQ(cp936, std::string(prefix, 'x') + "\xD6\xD0" + std::string(prefix % 9, 'y') +
                             "\xCE\xC4\x80\x94\x39\xFC\x36\x81\x36\xA6\x31z");
        EXPECT_EQ(Cp936ToUtf8(cp936), utf8);
        EXPECT_EQ(Utf16ToCp936(Cp936ToUtf16(cp936)), cp936);
    }
}

// A character beyond ASCII never turns into a control byte, which would break a title's line or column.
TEST(Utf16ToCp936, NoCharacterBeyondAsciiGivesAControlByte) {
    // The counter is wider than char16_t, which would wrap after 0xFFFF and never end the loop.
    // Surrogates are left out since one alone is no character.
    for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000) continue;
        const std::string bytes = Utf16ToCp936(std::u16string(1, static_cast<char16_t>(cp)));
        // Longer results are not looked into, and a single byte passes when it is printable or
        // from 0x80 on: U+00A0 gives 0x20 and the euro sign 0x80.
        ASSERT_FALSE(bytes.size() == 1 && (static_cast<unsigned char>(bytes[0]) < 0x20 || bytes[0] == 0x7F))
            << std::hex << static_cast<uint32_t>(cp);
    }
}

TEST(Utf16ToCp936, LoneSurrogateIsOneMark) {
    EXPECT_EQ(Utf16ToCp936(u"a\U0001F600b"),
              "a\x94\x39\xFC\x36"
              "b");
    EXPECT_EQ(Cp936ToUtf16("a\x94\x39\xFC\x36"), u"a\U0001F600");
    EXPECT_EQ(Utf16ToCp936(std::u16string{u'a', char16_t(0xD800), u'b'}), "a?b");
    EXPECT_EQ(Utf16ToCp936(std::u16string{char16_t(0xDC00)}), "?");
    EXPECT_EQ(Utf16ToCp936(u"\u00A0\u20AC"), " \x80");
}

TEST(Cp936ToUtf16, ByteFFIsWindowsPrivateUseCharacter) {
    EXPECT_EQ(Cp936ToUtf16("\xFF"), std::u16string(1, char16_t(0xF8F5)));
    EXPECT_EQ(Utf16ToCp936(Cp936ToUtf16("\xFF")), "\xFF");
}

// In its own buffer the conversion gives what the copying one gives, also where characters that only
// the four-byte form holds ("À", "é" is a pair) come before the reading has gained room for them.
TEST(Utf8ToCp936InPlace, GivesWhatTheCopyGives) {
    // U+00C0 takes two bytes in UTF-8 and four in cp936, while an ideograph shrinks from three to
    // two. Two ideographs and five of these letters go from 16 bytes to 24, so the result outgrows
    // the text it replaces.
    const std::string inputs[] = {
        "",
        "plain ascii of more than eight bytes",
        "中文与 ASCII 混排的正文",
        "中文 then a run of ascii much longer than eight bytes, moved back 中 and again",
        "\u00C0",
        "\u00C0\u00C0\u00C0 after",
        "a\u00C0b\u00C0",
        "中文\u00C0\u00C0\u00C0\u00C0\u00C0",
        "€ and \U0001F600 beyond the first plane",
        "broken \xE4\xB8 then \xFF and \xC0\x80",
        "\xEF\xBF\xBD written whole",
        "nul\0after",
    };
    for (const std::string& input : inputs) {
        std::string text = input;
        Utf8ToCp936InPlace(text);
        EXPECT_EQ(text, Utf8ToCp936(input)) << input;
    }
}

// Only characters beyond the first plane become references; everything around them stays byte for
// byte, also a four-byte sequence of the first plane and a cut-off one.
TEST(ReferencesBeyondFirstPlane, WritesOutOnlyThoseCharacters) {
    struct Case {
        std::string utf8;
        std::string expected;  // UTF-8
    };
    const Case cases[] = {
        {"", ""},
        {"plain 中文 only", "plain 中文 only"},
        {"\U0001F600", "&#x1F600;"},
        {"a\U0001F600b\U00020000中", "a&#x1F600;b&#x20000;中"},
        {"\u2022 first plane, four bytes", "\u2022 first plane, four bytes"},
        {"end \U0010FFFD", "end &#x10FFFD;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp936ToUtf8(ReferencesBeyondFirstPlane(Utf8ToCp936(c.utf8))), c.expected) << c.utf8;
    // Three bytes of a four-byte form, without the last. They are compared as bytes, since a
    // reading as UTF-8 would turn the broken ones into marks.
    const std::string cutShort = "x\x81\x30\x81";
    EXPECT_EQ(Hex(ReferencesBeyondFirstPlane(cutShort)), Hex(cutShort));
}

}  // namespace
}  // namespace text
