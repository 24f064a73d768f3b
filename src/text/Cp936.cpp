#include "text/Cp936.h"

#include <iconv.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <cerrno>
#include <cstdint>
#include <memory>

#include "text/Cp936Tables.h"
#include "text/Utf8Scan.h"

// The lookup tables are built once from ICU's Windows code page 936 and its GB18030, and the hot loops
// use only them: calling ICU per conversion costs more than the conversion on the short texts the
// program passes.

namespace text {
namespace {

using detail::Cp936Tables;

constexpr uint16_t kUnmappedUnit = 0xFFFD;
// A byte sequence a page's encoding does not define decodes to "?", as it always has; U+FFFD would
// now stay what it is and could not be told from one the page really holds.
constexpr char16_t kUndefinedInPage = u'?';
constexpr char32_t kNoBreakSpace = 0x00A0;

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr OpenConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) return nullptr;
    return converter;
}

// Every sequence the source encoding does not define becomes kUndefinedInPage, also in single-byte
// converters whose own substitute would be U+001A.
void ToUnicodeReplacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                          UConverterCallbackReason reason, UErrorCode* status) {
    if (reason > UCNV_IRREGULAR) return;
    *status = U_ZERO_ERROR;
    const UChar replacement = kUndefinedInPage;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, status);
}

void FillDecodeTables(UConverter* decoder, Cp936Tables& tables) {
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(decoder, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char in = static_cast<char>(byte);
        UChar out[2];
        status = U_ZERO_ERROR;
        ucnv_resetToUnicode(decoder);
        if (ucnv_toUChars(decoder, out, 2, &in, 1, &status) == 1 && U_SUCCESS(status)) {
            tables.singleByte[byte] = out[0];
        }
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = Cp936Tables::kFirstTrail; trail <= Cp936Tables::kLastTrail; ++trail) {
            uint16_t unit = kUnmappedUnit;
            if (trail != 0x7F) {
                const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                UChar out[2];
                status = U_ZERO_ERROR;
                ucnv_resetToUnicode(decoder);
                if (ucnv_toUChars(decoder, out, 2, in, 2, &status) == 1 && U_SUCCESS(status)) unit = out[0];
            }
            tables.pair[Cp936Tables::PairIndex(static_cast<unsigned char>(lead),
                                               static_cast<unsigned char>(trail))] = unit;
        }
    }
}

// Today's cp936 bytes of each first-plane character, with ICU's fallbacks (best fits) in; the
// characters they do not give back are replaced by four-byte sequences afterwards.
void FillCp936Encoding(UConverter* encoder, Cp936Tables& tables) {
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFallback(encoder, true);
    ucnv_setFromUCallBack(encoder, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (uint32_t cp = 0x80; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000) continue;
        const UChar in = static_cast<UChar>(cp);
        char out[4];
        status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(encoder);
        const int32_t length = ucnv_fromUChars(encoder, out, 4, &in, 1, &status);
        if (U_FAILURE(status)) continue;
        if (length == 1) tables.fromUnicode[cp] = static_cast<unsigned char>(out[0]);
        if (length == 2) {
            tables.fromUnicode[cp] = static_cast<uint16_t>(static_cast<unsigned char>(out[0]) << 8 |
                                                           static_cast<unsigned char>(out[1]));
        }
    }
}

// What program text reads for a fromUnicode value of one or two bytes.
uint16_t DecodedValue(uint16_t value, const Cp936Tables& tables) {
    if (value < 0x100) return tables.singleByte[value];
    const auto lead = static_cast<unsigned char>(value >> 8);
    const auto trail = static_cast<unsigned char>(value & 0xFF);
    if (lead < 0x81 || lead > 0xFE || !Cp936Tables::IsTrail(trail)) return kUnmappedUnit;
    return tables.pair[Cp936Tables::PairIndex(lead, trail)];
}

// ICU's GB18030 bytes for `unit`: two or four of them, or none.
std::string Gb18030Bytes(UConverter* gb18030, UChar unit) {
    char out[4];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(gb18030);
    const int32_t length = ucnv_fromUChars(gb18030, out, 4, &unit, 1, &status);
    if (U_FAILURE(status) || length < 0) return {};
    return std::string(out, static_cast<size_t>(length));
}

std::optional<uint32_t> FourByteNumberOf(const std::string& bytes) {
    if (bytes.size() != 4) return std::nullopt;
    return detail::FourByteNumber(reinterpret_cast<const unsigned char*>(bytes.data()));
}

void FillFourByteCharacters(UConverter* gb18030, Cp936Tables& tables) {
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(gb18030, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    tables.fourByteCharacter.fill(kUnmappedUnit);
    for (uint32_t number = 0; number < Cp936Tables::kBmpFourByteCount; ++number) {
        char in[4];
        detail::PutFourByte(number, in);
        UChar out[2];
        status = U_ZERO_ERROR;
        ucnv_resetToUnicode(gb18030);
        if (ucnv_toUChars(gb18030, out, 2, in, 4, &status) == 1 && U_SUCCESS(status))
            tables.fourByteCharacter[number] = out[0];
    }
}

// Every first-plane character that today's cp936 bytes do not give back gets a four-byte sequence,
// so that program text holds every character: best fits ("a" for "ä") and "?" go.
void FillFourByteEncoding(UConverter* gb18030, Cp936Tables& tables) {
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFallback(gb18030, false);
    ucnv_setFromUCallBack(gb18030, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (uint32_t cp = 0x80; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000) continue;
        if (DecodedValue(tables.fromUnicode[cp], tables) == cp) continue;
        const std::string bytes = Gb18030Bytes(gb18030, static_cast<UChar>(cp));
        std::optional<uint32_t> number = FourByteNumberOf(bytes);
        if (!number && bytes.size() == 2) {
            // GB18030 gives this character (81 of them, "ḿ" and CJK radicals among them) the two bytes
            // that cp936 reads as a private-use character, and that one a four-byte sequence. Program
            // text keeps cp936's reading of the two bytes, so the four-byte sequence, which would only
            // repeat the private-use character, stands for this character instead.
            const auto pairValue = static_cast<uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 |
                                                         static_cast<unsigned char>(bytes[1]));
            const uint16_t standIn = DecodedValue(pairValue, tables);
            if (standIn != kUnmappedUnit) number = FourByteNumberOf(Gb18030Bytes(gb18030, standIn));
            if (number && *number < Cp936Tables::kBmpFourByteCount)
                tables.fourByteCharacter[*number] = static_cast<uint16_t>(cp);
        }
        if (!number || *number >= Cp936Tables::kBmpFourByteCount) continue;
        tables.fromUnicode[cp] = Cp936Tables::kFourByte;
        tables.fourByteIndex[cp] = static_cast<uint16_t>(*number);
    }
}

std::unique_ptr<Cp936Tables> BuildTables() {
    auto tables = std::make_unique<Cp936Tables>();
    for (uint32_t i = 0; i < 0x80; ++i) {
        tables->singleByte[i] = static_cast<uint16_t>(i);
        tables->fromUnicode[i] = static_cast<uint16_t>(i);
    }
    for (uint32_t i = 0x80; i <= 0xFF; ++i) tables->singleByte[i] = Cp936Tables::kNotSingle;
    for (uint32_t i = 0x80; i < 0x10000; ++i) tables->fromUnicode[i] = '?';
    tables->pair.fill(kUnmappedUnit);

    // "windows-936-2000" is Windows' own table: 0x80 is the euro sign, 0xFF is U+F8F5.
    ConverterPtr decoder = OpenConverter("windows-936-2000");
    ConverterPtr encoder = OpenConverter("windows-936-2000");
    ConverterPtr gb18030 = OpenConverter("gb18030");
    if (decoder && encoder && gb18030) {
        FillDecodeTables(decoder.get(), *tables);
        FillCp936Encoding(encoder.get(), *tables);
        FillFourByteCharacters(gb18030.get(), *tables);
        FillFourByteEncoding(gb18030.get(), *tables);
    }
    // Windows gives "?" for a no-break space, which would spoil every title written with "&nbsp;".
    tables->fromUnicode[kNoBreakSpace] = ' ';
    for (size_t i = 0; i < tables->pair.size(); ++i) {
        uint32_t packed = 0;
        char bytes[4];
        const int length = detail::PutUtf8(tables->pair[i], bytes);
        for (int k = 0; k < length; ++k)
            packed |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])) << (8 * k);
        tables->pairUtf8[i] = packed | static_cast<uint32_t>(length) << 24;
    }
    return tables;
}

// WHATWG encoding names and the ICU converters that decode them the way browsers do. GBK, gb18030,
// UTF-8, UTF-16, "replacement" and "x-user-defined" are handled without ICU below.
struct IcuName {
    const char* whatwg;
    const char* icu;
    const char* alternative;
};
constexpr IcuName kIcuNames[] = {
    {"IBM866", "ibm-866_P100-1995", nullptr},
    {"ISO-8859-2", "ISO-8859-2", nullptr},
    {"ISO-8859-3", "ISO-8859-3", nullptr},
    {"ISO-8859-4", "ISO-8859-4", nullptr},
    {"ISO-8859-5", "ISO-8859-5", nullptr},
    {"ISO-8859-6", "ISO-8859-6", nullptr},
    {"ISO-8859-7", "ISO-8859-7", nullptr},
    {"ISO-8859-8", "ISO-8859-8", nullptr},
    {"ISO-8859-8-I", "ISO-8859-8", nullptr},
    {"ISO-8859-10", "ISO-8859-10", nullptr},
    {"ISO-8859-13", "ISO-8859-13", nullptr},
    {"ISO-8859-14", "ISO-8859-14", nullptr},
    {"ISO-8859-15", "ISO-8859-15", nullptr},
    {"ISO-8859-16", "ISO-8859-16", nullptr},
    {"KOI8-R", "KOI8-R", nullptr},
    {"KOI8-U", "KOI8-U", nullptr},
    {"macintosh", "macos-0_2-10.2", nullptr},
    {"windows-874", "windows-874-2000", nullptr},
    {"windows-1250", "windows-1250", nullptr},
    {"windows-1251", "windows-1251", nullptr},
    {"windows-1252", "windows-1252", nullptr},
    {"windows-1253", "windows-1253", nullptr},
    {"windows-1254", "windows-1254", nullptr},
    {"windows-1255", "windows-1255", nullptr},
    {"windows-1256", "windows-1256", nullptr},
    {"windows-1257", "windows-1257", nullptr},
    {"windows-1258", "windows-1258", nullptr},
    {"x-mac-cyrillic", "macos-7_3-10.2", nullptr},
    {"Big5", "Big5-HKSCS", "windows-950"},
    {"EUC-JP", "EUC-JP", nullptr},
    {"ISO-2022-JP", "ISO-2022-JP", nullptr},
    {"Shift_JIS", "windows-31j", nullptr},
    {"EUC-KR", "windows-949-2000", nullptr},
};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// For the few encodings ICU's data lacks (ISO-8859-16): glibc's converter.
std::optional<std::string> DecodeWithIconv(std::string_view bytes, const char* name) {
    const iconv_t converter = iconv_open("UTF-16LE", name);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::u16string wide;
    wide.reserve(bytes.size());
    char16_t buffer[1024];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* out = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        const size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
        wide.append(buffer, static_cast<size_t>(out - reinterpret_cast<char*>(buffer)) / 2);
        if (done == static_cast<size_t>(-1) && errno != E2BIG) {
            wide.push_back(kUndefinedInPage);  // a byte the encoding does not define, or a cut-off sequence
            ++in;
            --inLeft;
        }
    }
    iconv_close(converter);
    return Utf16ToCp936(wide);
}

std::optional<std::string> DecodeWithIcu(std::string_view bytes, const IcuName& name) {
    ConverterPtr converter = OpenConverter(name.icu);
    if (!converter && name.alternative) converter = OpenConverter(name.alternative);
    if (!converter) return DecodeWithIconv(bytes, name.icu);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), ToUnicodeReplacement, nullptr, nullptr, nullptr, &status);
    // No encoding gives more UTF-16 units than it has bytes, plus one for a sequence cut short.
    std::u16string wide(bytes.size() + 1, u'\0');
    status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(wide.data()),
                                         static_cast<int32_t>(wide.size()), bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return std::string();
    wide.resize(static_cast<size_t>(length));
    return Utf16ToCp936(wide);
}

// GBK and gb18030 pages: their two-byte characters are cp936's own, so those bytes are kept as they
// stand (a page decoded this way reads exactly as the undecoded page); only gb18030's four-byte
// characters need ICU.
std::string DecodeGb18030(std::string_view bytes) {
    std::string result;
    result.reserve(bytes.size());
    ConverterPtr fourByte;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    for (size_t i = 0; i < size;) {
        const unsigned char byte = in[i];
        if (byte <= 0x80) {
            result.push_back(static_cast<char>(byte));
            ++i;
        } else if (byte == 0xFF) {
            result.push_back('?');
            ++i;
        } else if (i + 1 < size && detail::Cp936Tables::IsTrail(in[i + 1])) {
            result.append(bytes.substr(i, 2));
            i += 2;
        } else if (i + 3 < size && in[i + 1] >= 0x30 && in[i + 1] <= 0x39 && in[i + 2] >= 0x81 &&
                   in[i + 2] <= 0xFE && in[i + 3] >= 0x30 && in[i + 3] <= 0x39) {
            if (!fourByte) fourByte = OpenConverter("gb18030");
            UChar wide[4];
            int32_t length = 0;
            UErrorCode status = U_ZERO_ERROR;
            if (fourByte) {
                ucnv_resetToUnicode(fourByte.get());
                length = ucnv_toUChars(fourByte.get(), wide, 4, bytes.data() + i, 4, &status);
            }
            if (U_SUCCESS(status) && length > 0) {
                result += Utf16ToCp936(std::u16string_view(reinterpret_cast<const char16_t*>(wide),
                                                           static_cast<size_t>(length)));
            } else {
                result.push_back('?');
            }
            i += 4;
        } else {
            result.push_back('?');
            ++i;
        }
    }
    return result;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string wide;
    wide.reserve(bytes.size() / 2 + 1);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        wide.push_back(static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first));
    }
    if (bytes.size() % 2 != 0) wide.push_back(kUndefinedInPage);
    if (!wide.empty() && wide.front() == u'\xFEFF') wide.erase(0, 1);
    return Utf16ToCp936(wide);
}

}  // namespace

namespace detail {

const Cp936Tables& Tables() {
    static const std::unique_ptr<Cp936Tables> tables = BuildTables();
    return *tables;
}

}  // namespace detail
}  // namespace text

namespace text {

std::optional<std::string> DecodeToCp936(std::string_view bytes, std::string_view encodingName) {
    if (SameName(encodingName, "UTF-8")) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        return Utf8ToCp936(bytes);
    }
    if (SameName(encodingName, "GBK") || SameName(encodingName, "gb18030")) return DecodeGb18030(bytes);
    if (SameName(encodingName, "UTF-16LE")) return DecodeUtf16(bytes, false);
    if (SameName(encodingName, "UTF-16BE")) return DecodeUtf16(bytes, true);
    if (SameName(encodingName, "replacement")) return bytes.empty() ? std::string() : std::string("?");
    if (SameName(encodingName, "x-user-defined")) {
        std::u16string wide;
        wide.reserve(bytes.size());
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            wide.push_back(static_cast<char16_t>(byte < 0x80 ? byte : 0xF780 + byte - 0x80));
        }
        return Utf16ToCp936(wide);
    }
    for (const IcuName& name : kIcuNames) {
        if (SameName(encodingName, name.whatwg)) return DecodeWithIcu(bytes, name);
    }
    return std::nullopt;
}

}  // namespace text
