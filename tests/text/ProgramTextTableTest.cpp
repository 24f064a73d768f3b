// The conversions over the whole of Unicode and every one- and two-byte code, with ICU's own Windows
// code page 936 and GB18030 as the reference.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <memory>
#include <optional>
#include <string>

#include "TextTestSupport.h"
#include "text/CharacterSize.h"
#include "text/Cp936.h"

namespace text {
namespace {

using test::Hex;

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// One ICU converter, asked one character or one byte sequence at a time.
class Reference {
public:
    Reference(const char* name, bool fallbacks) {
        UErrorCode status = U_ZERO_ERROR;
        converter_.reset(ucnv_open(name, &status));
        EXPECT_TRUE(U_SUCCESS(status)) << name;
        ucnv_setFallback(converter_.get(), fallbacks);
        ucnv_setFromUCallBack(converter_.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                              &status);
        ucnv_setToUCallBack(converter_.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    }

    std::optional<std::string> Encode(char32_t cp) {
        const std::u16string wide = Utf16(cp);
        char out[8];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(converter_.get());
        const int32_t length =
            ucnv_fromUChars(converter_.get(), out, sizeof out, reinterpret_cast<const UChar*>(wide.data()),
                            static_cast<int32_t>(wide.size()), &status);
        if (U_FAILURE(status)) return std::nullopt;
        return std::string(out, static_cast<size_t>(length));
    }

    std::optional<std::u16string> Decode(std::string_view bytes) {
        UChar out[4];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter_.get());
        const int32_t length = ucnv_toUChars(converter_.get(), out, 4, bytes.data(),
                                             static_cast<int32_t>(bytes.size()), &status);
        if (U_FAILURE(status)) return std::nullopt;
        return std::u16string(reinterpret_cast<const char16_t*>(out), static_cast<size_t>(length));
    }

    static std::u16string Utf16(char32_t cp) {
        if (cp < 0x10000) return std::u16string(1, static_cast<char16_t>(cp));
        return {static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)),
                static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
    }

private:
    std::unique_ptr<UConverter, ConverterCloser> converter_;
};

std::string Utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

bool IsSurrogate(char32_t cp) {
    return cp >= 0xD800 && cp < 0xE000;
}

// Before program text held four-byte sequences, a character was Windows' cp936 bytes with ICU's best
// fits. A character whose bytes read back as itself is one cp936 has: it keeps exactly those bytes.
TEST(ProgramTextTable, EveryCp936CharacterKeepsItsBytes) {
    Reference windows("windows-936-2000", true);
    int kept = 0;
    for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
        if (IsSurrogate(cp) || cp == 0xA0) continue;
        const std::optional<std::string> bytes = windows.Encode(cp);
        if (!bytes || windows.Decode(*bytes) != Reference::Utf16(cp)) continue;
        ASSERT_EQ(Hex(Utf8ToCp936(Utf8(cp))), Hex(*bytes)) << std::hex << static_cast<uint32_t>(cp);
        ASSERT_EQ(Hex(Utf16ToCp936(Reference::Utf16(cp))), Hex(*bytes))
            << std::hex << static_cast<uint32_t>(cp);
        ASSERT_EQ(Cp936ToUtf8(*bytes), Utf8(cp)) << Hex(*bytes);
        ++kept;
    }
    EXPECT_GT(kept, 21000);  // the GBK repertoire, not a handful that happened to match
}

// Every code point goes into program text and comes back unchanged, through UTF-8 and UTF-16 alike,
// and its program text is walked as one character. A character cp936 lacks takes GB18030's
// four-byte sequence.
TEST(ProgramTextTable, EveryCodePointRoundTrips) {
    Reference windows("windows-936-2000", true);
    Reference gb18030("gb18030", false);
    int fourByte = 0;
    int standIns = 0;
    for (char32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
        if (IsSurrogate(cp) || cp == 0xA0) continue;
        const std::string utf8 = Utf8(cp);
        const std::string program = Utf8ToCp936(utf8);
        ASSERT_EQ(Cp936ToUtf8(program), utf8) << std::hex << static_cast<uint32_t>(cp) << " " << Hex(program);
        ASSERT_EQ(Utf16ToCp936(Reference::Utf16(cp)), program) << std::hex << static_cast<uint32_t>(cp);
        ASSERT_EQ(Cp936ToUtf16(program), Reference::Utf16(cp)) << std::hex << static_cast<uint32_t>(cp);
        ASSERT_EQ(CharacterSize(program, 0), program.size()) << Hex(program);
        if (program.size() != 4) continue;
        ++fourByte;
        const std::optional<std::string> gb = gb18030.Encode(cp);
        ASSERT_TRUE(gb) << std::hex << static_cast<uint32_t>(cp);
        if (gb->size() == 4) {
            ASSERT_EQ(Hex(program), Hex(*gb)) << std::hex << static_cast<uint32_t>(cp);
            continue;
        }
        // GB18030 has this one as two bytes that cp936 reads as a private-use character; its
        // four-byte sequence is the one GB18030 gives that private-use character.
        const std::optional<std::u16string> privateUse = windows.Decode(*gb);
        ASSERT_TRUE(privateUse && privateUse->size() == 1 && (*privateUse)[0] >= 0xE000 &&
                    (*privateUse)[0] < 0xF900)
            << std::hex << static_cast<uint32_t>(cp);
        ASSERT_EQ(Hex(program), Hex(gb18030.Encode((*privateUse)[0]).value_or("")));
        ++standIns;
    }
    EXPECT_GT(fourByte, 1'000'000);
    EXPECT_EQ(standIns, 81);
}

// One- and two-byte codes read as Windows reads them; a lead byte that starts no character reads as
// U+FFFD alone, and the byte after it is read again.
TEST(ProgramTextTable, ShortCodesAndMalformedBytesReadAsBefore) {
    Reference windows("windows-936-2000", true);
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const bool lead = IsLeadByte(static_cast<unsigned char>(byte));
        ASSERT_EQ(Cp936ToUtf16(one), lead ? u"\uFFFD" : windows.Decode(one).value_or(u"")) << Hex(one);
        for (int next = 0; next <= 0xFF && lead; ++next) {
            const std::string two{static_cast<char>(byte), static_cast<char>(next)};
            if (IsPairTrail(static_cast<unsigned char>(next))) {
                const std::u16string wide = windows.Decode(two).value_or(u"\uFFFD");
                ASSERT_EQ(Cp936ToUtf16(two), wide) << Hex(two);
            } else {
                ASSERT_EQ(Cp936ToUtf8(two), "\uFFFD" + Cp936ToUtf8(std::string(1, static_cast<char>(next))))
                    << Hex(two);
                ASSERT_EQ(CharacterSize(two, 0), 1u) << Hex(two);
            }
        }
    }
    EXPECT_EQ(Cp936ToUtf8("\x80"), "€");
    EXPECT_EQ(Cp936ToUtf16("\xFF"), u"\uF8F5");
}

// Ill-formed UTF-8 and lone surrogates are the only input that still gives "?".
TEST(ProgramTextTable, OnlyMalformedInputGivesAMark) {
    struct Case {
        std::string utf8;
        std::string program;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         "a?b"},
        {"\xC3(", "?("},
        {"\xE4\xB8"
         "b",
         "?b"},
        {"\xED\xA0\x80", "???"},
        {"\xF0\x9F\x98", "?"},
        {"\xF4\x90\x80\x80", "????"},
        {"\xEF\xBF\xBD", "\x84\x31\xA4\x37"},
    };
    for (const Case& c : cases) EXPECT_EQ(Hex(Utf8ToCp936(c.utf8)), Hex(c.program)) << Hex(c.utf8);
    EXPECT_EQ(Utf16ToCp936(std::u16string{char16_t(0xDE00), u'a'}), "?a");
}

// Long texts whose program text outgrows the input (two-byte UTF-8 letters that take four bytes each)
// and texts long enough to be converted piece by piece, with four-byte characters across the pieces.
TEST(ProgramTextTable, LongTextsGrowAndConvertWhole) {
    for (const std::string unit : {"ä", "a한", "😀x", "中•"}) {
        std::string utf8;
        for (int i = 0; i < 40'000; ++i) utf8 += unit;
        const std::string program = Utf8ToCp936(utf8);
        ASSERT_EQ(Cp936ToUtf8(program), utf8) << unit;
        std::u16string wide;
        for (int i = 0; i < 40'000; ++i) wide += Cp936ToUtf16(Utf8ToCp936(unit));
        ASSERT_EQ(Utf16ToCp936(wide), program) << unit;
        ASSERT_EQ(Cp936ToUtf16(program), wide) << unit;
    }
}

}  // namespace
}  // namespace text
