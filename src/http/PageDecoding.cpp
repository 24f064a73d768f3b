#include "http/PageDecoding.h"

#include <optional>

#include "http/EncodingLabels.h"
#include "text/Cp936.h"
#include "text/RegexObject.h"

namespace http {
namespace {

constexpr std::size_t kCharsetSearchBytes = 1024;
constexpr std::string_view kMetaCharsetPattern = "<meta.+?charset=[^\\w]?([-\\w]+)";

std::string_view UpToZero(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

std::string NamedCharset(std::string_view pageText) {
    text::RegexObject regex;
    if (!regex.Create(kMetaCharsetPattern, pageText.substr(0, kCharsetSearchBytes))) return {};
    return regex.SubMatch(1, 1);
}

// The encoding to decode the page from; nullopt when it stays as it is.
std::optional<std::string_view> EncodingToDecode(std::string_view pageText) {
    std::string charset = NamedCharset(pageText);
    // Lower-case "gbk" and "gb2312" are taken as program text already; any other spelling goes
    // through the converter (which gives the same text for a GBK page).
    if (charset.empty() || charset == "gbk" || charset == "gb2312") return std::nullopt;
    std::optional<std::string_view> encoding = ResolveEncodingLabel(charset);
    // A meta tag cannot really name UTF-16: the page was read as ASCII to find it. Browsers then take
    // UTF-8, and windows-1252 for x-user-defined.
    if (encoding == "UTF-16LE" || encoding == "UTF-16BE") return "UTF-8";
    if (encoding == "x-user-defined") return "windows-1252";
    return encoding;
}

std::optional<std::string> Decoded(std::string_view bodyBytes, std::string_view encoding) {
    std::optional<std::string> decoded = text::DecodeToCp936(bodyBytes, encoding);
    if (decoded) decoded->resize(UpToZero(*decoded).size());
    return decoded;
}

}  // namespace

std::string DecodePageText(std::string_view bodyBytes) {
    std::string_view pageText = UpToZero(bodyBytes);
    std::optional<std::string_view> encoding = EncodingToDecode(pageText);
    if (encoding) {
        if (std::optional<std::string> decoded = Decoded(bodyBytes, *encoding)) return std::move(*decoded);
    }
    return std::string(pageText);
}

std::string PageEncodingOf(std::string_view bodyBytes) {
    return std::string(EncodingToDecode(UpToZero(bodyBytes)).value_or(std::string_view()));
}

std::string DecodeOwnedPageText(std::string&& bodyBytes) {
    return DecodeOwnedPage(std::move(bodyBytes)).text;
}

DecodedPage DecodeOwnedPage(std::string&& bodyBytes) {
    std::optional<std::string_view> encoding = EncodingToDecode(UpToZero(bodyBytes));
    DecodedPage page{.text = {}, .encoding = std::string(encoding.value_or(std::string_view()))};
    // A large UTF-8 page is decoded where it lies rather than into a second copy of its size.
    if (encoding == "UTF-8") {
        if (std::string_view(bodyBytes).starts_with("\xEF\xBB\xBF")) bodyBytes.erase(0, 3);
        text::Utf8ToCp936InPlace(bodyBytes);
        bodyBytes.resize(UpToZero(bodyBytes).size());
        page.text = std::move(bodyBytes);
        return page;
    }
    if (encoding) {
        if (std::optional<std::string> decoded = Decoded(bodyBytes, *encoding)) {
            page.text = std::move(*decoded);
            return page;
        }
    }
    bodyBytes.resize(UpToZero(bodyBytes).size());
    page.text = std::move(bodyBytes);
    return page;
}

}  // namespace http
