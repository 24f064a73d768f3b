#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "text/WideText.h"

namespace text {
namespace {

using test::Hex;

TEST(ToWideText, Utf8ToLittleEndianUnitsEndingInZero) {
    EXPECT_EQ(Hex(ToWideText("AB")), Hex(std::string("A\0B\0\0\0", 6)));
    EXPECT_EQ(Hex(ToWideText("中")), Hex(std::string("\x2D\x4E\0\0", 4)));
    // U+1F600 is above U+FFFF, so it becomes the surrogate pair D83D DE00, each unit low byte
    // first.
    EXPECT_EQ(Hex(ToWideText("\xF0\x9F\x98\x80")), Hex(std::string("\x3D\xD8\x00\xDE\0\0", 6)));
    EXPECT_EQ(Hex(ToWideText("")), Hex(std::string("\0\0", 2)));
}

TEST(ToWideText, StopsAtFirstZeroByte) {
    EXPECT_EQ(Hex(ToWideText(std::string("A\0B", 3))), Hex(std::string("A\0\0\0", 4)));
}

TEST(ToWideText, ReadsCodePage936) {
    EXPECT_EQ(Hex(ToWideText("\xD6\xD0", kCodePageGbk)), Hex(std::string("\x2D\x4E\0\0", 4)));
}

TEST(ToWideText, InvalidUtf8IsReplacementCharacter) {
    EXPECT_EQ(Hex(ToWideText("\xFF")), Hex(std::string("\xFD\xFF\0\0", 4)));
}

TEST(FromWideText, StopsAtFirstZeroUnit) {
    // The zero unit drops the 'A' after it; a lone zero byte, as in 41 00 below, must not end the
    // text.
    EXPECT_EQ(Hex(FromWideText(std::string("\x2D\x4E\0\0\x41\0", 6))), Hex("\xD6\xD0"));
    EXPECT_EQ(FromWideText(std::string("\x41\0\x42\0", 4), kCodePageUtf8), "AB");
    // Without a zero unit, the text runs to the end of the string.
    EXPECT_EQ(FromWideText(std::string("\x3D\xD8\x00\xDE", 4), kCodePageUtf8), "\xF0\x9F\x98\x80");
}

struct GbkCase {
    const char* name;
    std::string utf8;
    std::string cp936;
};

class Utf8ToGbkCases : public ::testing::TestWithParam<GbkCase> {};

TEST_P(Utf8ToGbkCases, GivesProgramText) {
    EXPECT_EQ(Hex(Utf8ToGbk(GetParam().utf8)), Hex(GetParam().cp936));
}

INSTANTIATE_TEST_SUITE_P(Pages, Utf8ToGbkCases,
                         ::testing::Values(GbkCase{"TwoChineseCharacters", "你好", "\xC4\xE3\xBA\xC3"},
                                           GbkCase{"AsciiUnchanged", "<html>abc</html>\r\n",
                                                   "<html>abc</html>\r\n"},
                                           GbkCase{"CharacterBeyondCp936", "a\u0E01\U0001F600b",
                                                   "a\x81\x32\xCE\x39\x94\x39\xFC\x36"
                                                   "b"},
                                           GbkCase{"InvalidUtf8IsMark", "a\xC3(b", "a?(b"},
                                           GbkCase{"NoBreakSpaceIsSpace", "&\u00A0;", "& ;"},
                                           GbkCase{"NothingAfterZeroByte", std::string("ab\0cd", 5), "ab"}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace text
