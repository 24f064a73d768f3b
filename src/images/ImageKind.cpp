#include "images/ImageKind.h"

#include <array>

namespace images {
namespace {

struct KindNames {
    std::string_view extension;
    std::string_view mimeType;
};

// In the order of ImageKind.
constexpr std::array<KindNames, 4> kNames = {{
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
}};

bool BeginsWith(std::string_view bytes, std::string_view signature, std::size_t at = 0) {
    return bytes.size() >= at + signature.size() && bytes.substr(at, signature.size()) == signature;
}

}  // namespace

std::optional<ImageKind> DetectImageKind(std::string_view bytes) {
    using namespace std::string_view_literals;
    // PNG's signature is followed by its header chunk, which must come first.
    if (BeginsWith(bytes, "\x89PNG\r\n\x1a\n"sv) && BeginsWith(bytes, "IHDR"sv, 12)) return ImageKind::Png;
    // Start of image, then the first marker of any segment.
    if (BeginsWith(bytes, "\xFF\xD8\xFF"sv)) return ImageKind::Jpeg;
    if (BeginsWith(bytes, "GIF87a"sv) || BeginsWith(bytes, "GIF89a"sv)) return ImageKind::Gif;
    // A RIFF container holding WebP, whose first chunk is one of the three WebP kinds.
    if (BeginsWith(bytes, "RIFF"sv) && BeginsWith(bytes, "WEBP"sv, 8) &&
        (BeginsWith(bytes, "VP8 "sv, 12) || BeginsWith(bytes, "VP8L"sv, 12) ||
         BeginsWith(bytes, "VP8X"sv, 12)))
        return ImageKind::Webp;
    return std::nullopt;
}

std::string_view ImageExtension(ImageKind kind) {
    return kNames[static_cast<std::size_t>(kind)].extension;
}

std::string_view ImageMimeType(ImageKind kind) {
    return kNames[static_cast<std::size_t>(kind)].mimeType;
}

}  // namespace images
