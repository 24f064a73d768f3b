#include "history/ArticleKeys.h"

#include <openssl/evp.h>
#include <sodium.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include "text/Cp936.h"

namespace history {
namespace {

bool IsLatin(UChar32 c) {
    UErrorCode error = U_ZERO_ERROR;
    return uscript_getScript(c, &error) == USCRIPT_LATIN && U_SUCCESS(error);
}

bool IsAsciiBlank(uint8_t byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// The end of the run from `at` of characters that go over as they are: ASCII other than blanks (and
// capitals, when folding), and Han characters of the common range, which are neither blank nor Latin.
// Most of a Chinese article is such runs.
int32_t UnchangedRunEnd(const uint8_t* bytes, int32_t at, int32_t length, bool foldLatin) {
    while (at < length) {
        const uint8_t byte = bytes[at];
        if (byte < 0x80) {
            if (IsAsciiBlank(byte) || (foldLatin && byte >= 'A' && byte <= 'Z')) return at;
            ++at;
        } else if (byte >= 0xE4 && byte <= 0xE9 && at + 2 < length && U8_IS_TRAIL(bytes[at + 1]) &&
                   U8_IS_TRAIL(bytes[at + 2])) {
            at += 3;
        } else {
            return at;
        }
    }
    return at;
}

// The UTF-8 text trimmed, runs of white space as one space, Latin letters folded when asked.
std::string Collapsed(const std::string& utf8, bool foldLatin) {
    std::string out;
    out.reserve(utf8.size());
    bool spacePending = false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    for (int32_t at = 0; at < length;) {
        if (const int32_t runEnd = UnchangedRunEnd(bytes, at, length, foldLatin); runEnd > at) {
            if (spacePending) out += ' ';
            spacePending = false;
            out.append(utf8, static_cast<size_t>(at), static_cast<size_t>(runEnd - at));
            at = runEnd;
            continue;
        }
        // An ASCII blank or capital, without asking ICU.
        if (bytes[at] < 0x80) {
            char c = static_cast<char>(bytes[at++]);
            if (IsAsciiBlank(static_cast<uint8_t>(c))) {
                spacePending = !out.empty();
                continue;
            }
            if (spacePending) out += ' ';
            spacePending = false;
            out += static_cast<char>(c - 'A' + 'a');
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (c < 0) c = 0xFFFD;
        if (u_isUWhiteSpace(c)) {
            spacePending = !out.empty();
            continue;
        }
        if (spacePending) out += ' ';
        spacePending = false;
        if (foldLatin && IsLatin(c)) c = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        char encoded[U8_MAX_LENGTH];
        int32_t size = 0;
        UBool failed = false;
        U8_APPEND(reinterpret_cast<uint8_t*>(encoded), size, U8_MAX_LENGTH, c, failed);
        if (!failed) out.append(encoded, static_cast<size_t>(size));
    }
    return out;
}

}  // namespace

std::string TitleKey(std::string_view programTitle) {
    return Collapsed(text::Cp936ToUtf8(programTitle), true);
}

std::string TitleKeyOfUtf8(std::string_view utf8Title) {
    return Collapsed(std::string(utf8Title), true);
}

std::string ContentFingerprint(std::string_view programContent) {
    const std::string collapsed = Collapsed(text::Cp936ToUtf8(programContent), false);
    if (collapsed.empty()) return {};
    // OpenSSL's SHA-256 uses the processor's own instructions: every article is hashed before its
    // save, and the portable implementation took a tenth of a batch's time. Fetched once.
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    if (!sha256 || EVP_Digest(collapsed.data(), collapsed.size(), digest, &digestSize, sha256, nullptr) != 1)
        return {};
    std::string hex(digestSize * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest, digestSize);
    hex.pop_back();
    return hex;
}

}  // namespace history
