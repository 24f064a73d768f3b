#include <gtest/gtest.h>

#include "http/EncodingLabels.h"
#include "http/PageDecoding.h"
#include "text/Cp936.h"

namespace {

// "中文" in the encodings the pages below use.
constexpr std::string_view kChineseUtf8 = "\xE4\xB8\xAD\xE6\x96\x87";
constexpr std::string_view kChineseCp936 = "\xD6\xD0\xCE\xC4";
constexpr std::string_view kChineseBig5 = "\xA4\xA4\xA4\xE5";

// The markup is plain ASCII, so decoding leaves it alone and only the content differs between
// input and expected page.
std::string Page(std::string_view meta, std::string_view content) {
    return "<html><head>" + std::string(meta) + "</head><body>" + std::string(content) + "</body></html>";
}

// Both forms of the routine must agree: the one that reads a view and the one that takes the body.
std::string Decode(const std::string& body) {
    std::string viewed = http::DecodePageText(body);
    // Works on a copy, so the caller's body stays intact for building the expected value.
    EXPECT_EQ(http::DecodeOwnedPageText(std::string(body)), viewed);
    return viewed;
}

TEST(DecodePageText, DecodesFromTheCharsetOfAMetaTagInTheFirst1024Bytes) {
    struct Case {
        std::string meta;
        std::string content;
        std::string expectedContent;
    };
    // The expected content is in cp936 whatever the page used: A4 A4 A4 E5 in Big5 and E4 B8 AD E6
    // 96 87 in UTF-8 both become D6 D0 CE C4.
    const Case cases[] = {
        {R"(<meta charset="utf-8">)", std::string(kChineseUtf8), std::string(kChineseCp936)},
        {R"(<meta http-equiv="Content-Type" content="text/html; charset=UTF-8" />)",
         std::string(kChineseUtf8), std::string(kChineseCp936)},
        {R"(<meta charset=utf8>)", std::string(kChineseUtf8), std::string(kChineseCp936)},
        {R"(<meta charset="big5">)", std::string(kChineseBig5), std::string(kChineseCp936)},
        // GB2312 in capitals goes through the converter as GBK and gives the same text.
        {R"(<META CHARSET="GB2312">)", std::string(kChineseCp936), std::string(kChineseCp936)},
        {R"(<meta charset="gbk">)", std::string(kChineseCp936), std::string(kChineseCp936)},
        // iso-8859-1 is windows-1252, as browsers read it: 0x80 is the euro sign (cp936 0x80).
        {R"(<meta charset="iso-8859-1">)", "\x80", "\x80"},
        // A page whose meta tag could be read as ASCII is not UTF-16: browsers take UTF-8 then.
        {R"(<meta charset="utf-16">)", std::string(kChineseUtf8), std::string(kChineseCp936)},
        {R"(<meta charset="UTF-16BE">)", std::string(kChineseUtf8), std::string(kChineseCp936)},
        {R"(<meta charset="x-user-defined">)", "\x80", "\x80"},
    };
    for (const Case& c : cases) {
        // The meta tag is expected unchanged, so the result still names the old charset although
        // its text is now cp936.
        EXPECT_EQ(Decode(Page(c.meta, c.content)), Page(c.meta, c.expectedContent)) << c.meta;
    }
}

// A page's characters beyond cp936 come through whole: UTF-8 keeps its emoji, and a page labelled
// gbk or gb2312 in any spelling reads its four-byte sequences as GB18030 does.
TEST(DecodePageText, CharactersBeyondCp936ComeThroughWhole) {
    const std::string everyKind = "✓ • 😀 𠀀 한국어 €";
    const std::string program = text::Utf8ToCp936(everyKind);
    struct Case {
        std::string meta;
        std::string content;
    };
    const Case cases[] = {
        {R"(<meta charset="utf-8">)", everyKind}, {R"(<meta charset="gbk">)", program},
        {R"(<meta charset="gb2312">)", program},  {R"(<meta charset="GB2312">)", program},
        {R"(<meta charset="GBK">)", program},     {R"(<meta charset="gb18030">)", program},
    };
    for (const Case& c : cases) {
        const std::string decoded = Decode(Page(c.meta, c.content));
        EXPECT_EQ(text::Cp936ToUtf8(decoded), Page(c.meta, everyKind)) << c.meta;
    }
}

// E9 is é in windows-1252, which is C3 A9 in UTF-8. The expected form comes from the project's own
// converter, so both paths have to agree on it.
TEST(DecodePageText, WindowsLatinCharactersBecomeTheirCp936Form) {
    std::string page = Page(R"(<meta charset="latin1">)", "caf\xE9");
    EXPECT_EQ(Decode(page), Page(R"(<meta charset="latin1">)", "caf" + text::Utf8ToCp936("\xC3\xA9")));
}

TEST(DecodePageText, LeavesThePageUndecodedWhenNoUsableCharsetIsNamedInTime) {
    // With the 12 bytes of "<html><head>" in front, the meta tag starts at offset 1112, past the
    // 1024 bytes that are searched.
    std::string padding(1100, ' ');
    const std::string pages[] = {
        Page(padding + R"(<meta charset="utf-8">)", std::string(kChineseUtf8)),  // after byte 1024
        Page("<meta\ncharset=utf-8>", std::string(kChineseUtf8)),                // "." stops at a line feed
        Page(R"(<meta charset="x-no-such-charset">)", std::string(kChineseUtf8)),
        Page("", std::string(kChineseUtf8)),
    };
    for (const std::string& page : pages) EXPECT_EQ(Decode(page), page);
}

// Tried with a gbk page and with a UTF-8 page that needs conversion, as the cut must hold for
// both. Everything behind the zero byte is lost, closing tags included.
TEST(DecodePageText, EndsAtTheFirstZeroByte) {
    std::string undecoded = Page(R"(<meta charset="gbk">)", "ab");
    undecoded.insert(undecoded.find("ab") + 1, 1, '\0');
    EXPECT_EQ(Decode(undecoded), undecoded.substr(0, undecoded.find('\0')));

    std::string decoded = Page(R"(<meta charset="utf-8">)", std::string(kChineseUtf8) + "x");
    // Puts the zero byte right after the Chinese text, so that text must still arrive converted
    // while the "x" must not.
    decoded.insert(decoded.find('x'), 1, '\0');
    std::string expected = "<html><head><meta charset=\"utf-8\"></head><body>" + std::string(kChineseCp936);
    EXPECT_EQ(Decode(decoded), expected);
}

TEST(DecodePageText, AMetaTagBehindAZeroByteIsNotSeen) {
    // The length 2 keeps the zero byte in the string. The tag lies well within the first 1024
    // bytes, so only the zero byte can hide it.
    std::string page = std::string("a\0", 2) + R"(<meta charset="utf-8">)";
    EXPECT_EQ(Decode(page), "a");
}

// Case and surrounding blanks do not matter, and several labels may share one encoding.
TEST(ResolveEncodingLabel, FollowsTheWhatwgLabelTable) {
    struct Case {
        const char* label;
        const char* encoding;
    };
    const Case cases[] = {
        {"GB2312", "GBK"},
        {"gbk", "GBK"},
        {"x-gbk", "GBK"},
        {"gb18030", "gb18030"},
        {"utf8", "UTF-8"},
        {" UTF-8 ", "UTF-8"},
        {"iso-8859-1", "windows-1252"},
        {"latin1", "windows-1252"},
        {"big5", "Big5"},
        {"shift_jis", "Shift_JIS"},
        {"euc-kr", "EUC-KR"},
    };
    for (const Case& c : cases) {
        // ASSERT ends the test here if there is no value, because reading an empty optional on the
        // next line would be undefined.
        ASSERT_TRUE(http::ResolveEncodingLabel(c.label).has_value()) << c.label;
        EXPECT_EQ(*http::ResolveEncodingLabel(c.label), c.encoding) << c.label;
    }
    // An unknown or empty label gives no value rather than a default encoding.
    EXPECT_FALSE(http::ResolveEncodingLabel("no-such-charset").has_value());
    EXPECT_FALSE(http::ResolveEncodingLabel("").has_value());
}

}  // namespace
