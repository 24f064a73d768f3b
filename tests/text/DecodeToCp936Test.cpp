/*
 * Feeds bytes in many encodings to DecodeToCp936 and compares the answer with the same text
 * converted from UTF-8. The table covers input that decodes, with damaged UTF-16 and the
 * replacement encoding among it. Two plain tests separate the ways of failing: an unknown encoding
 * name gives no result at all, while bad bytes under a known name still give text, with question
 * marks in it.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "text/Cp936.h"

namespace text {
namespace {

using test::Gbk;
using test::Hex;

struct DecodeCase {
    const char* name;
    const char* encoding;
    std::string bytes;
    std::string utf8;  // what the page says; the result is its program text
};

class DecodeCases : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeCases, GivesProgramText) {
    const auto decoded = DecodeToCp936(GetParam().bytes, GetParam().encoding);
    // Must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(decoded.has_value());
    // Compared as hex so that a failure shows the differing bytes, which need not be printable.
    EXPECT_EQ(Hex(*decoded), Hex(Gbk(GetParam().utf8)));
}

// Some literals are split because a hex escape takes every hex digit that follows: "\x36" joined
// to "b" would be read as one escape. Utf16OddByte needs an explicit length to keep its zero byte:
// "a\0" decodes to "a" and the lone third byte becomes "?". Replacement turns its whole input into
// a single "?".
INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeCases,
    ::testing::Values(DecodeCase{"Utf8", "UTF-8", "\xE4\xB8\xAD\xE6\x96\x87 ok", "中文 ok"},
                      DecodeCase{"Utf8NameInLowerCase", "utf-8", "\xE4\xB8\xAD", "中"},
                      DecodeCase{"Utf8ByteOrderMarkDropped", "UTF-8",
                                 "\xEF\xBB\xBF"
                                 "a",
                                 "a"},
                      DecodeCase{"GbkKeepsItsBytes", "GBK", "\xD6\xD0\xCE\xC4\x80", "中文€"},
                      DecodeCase{"Gb18030FourByteCharacter", "gb18030",
                                 "a\x81\x30\x84\x36"
                                 "b",
                                 "a¥b"},
                      DecodeCase{"Big5", "Big5", "\xA4\xA4\xA4\xE5", "中文"},
                      DecodeCase{"ShiftJis", "Shift_JIS", "\x93\xFA\x96\x7B", "日本"},
                      DecodeCase{"EucKrHangul", "EUC-KR",
                                 "\xC7\xD1"
                                 "a",
                                 "한a"},
                      DecodeCase{"Utf8KeepsEmoji", "UTF-8", "\xF0\x9F\x98\x80 \xE2\x9C\x93", "😀 ✓"},
                      DecodeCase{"Gb18030FourByteBeyondFirstPlane", "gb18030", "\x94\x39\xFC\x36", "😀"},
                      DecodeCase{"Windows1252", "windows-1252", "caf\xE9 \x80", "café €"},
                      DecodeCase{"Iso885916WithoutIcuData", "ISO-8859-16", "caf\xE9", "café"},
                      DecodeCase{"Koi8R", "KOI8-R", "\xF0\xD2\xC9", "При"},
                      DecodeCase{"Utf16LittleEndian", "UTF-16LE", std::string("\xFF\xFE\x2D\x4E\x87\x65", 6),
                                 "中文"},
                      DecodeCase{"Utf16BigEndian", "UTF-16BE", std::string("\x4E\x2D\x65\x87", 4), "中文"},
                      DecodeCase{"Utf16OddByte", "UTF-16LE", std::string("a\0b", 3), "a?"},
                      DecodeCase{"Replacement", "replacement", "anything", "?"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// The empty name counts as unknown too; there is no fallback encoding.
TEST(DecodeToCp936, UnknownEncodingGivesNothing) {
    EXPECT_FALSE(DecodeToCp936("abc", "no-such-encoding").has_value());
    EXPECT_FALSE(DecodeToCp936("abc", "").has_value());
}

TEST(DecodeToCp936, InvalidBytesBecomeMarks) {
    EXPECT_EQ(DecodeToCp936("a\xFF"
                            "b",
                            "UTF-8"),
              "a?b");
    // 0xD6 starts a two-byte character, but the input ends before its second byte.
    EXPECT_EQ(DecodeToCp936("a\xD6", "GBK"), "a?");
    EXPECT_EQ(DecodeToCp936("\xFF", "Shift_JIS"), "?");
}

}  // namespace
}  // namespace text
