#pragma once
// What an image file is, told by its first bytes alone: a name or a Content-Type says nothing
// about what a server really sent. Only the raster kinds every blog and browser show are images
// here; SVG, which can carry script, never is.

#include <optional>
#include <string_view>

namespace images {

enum class ImageKind { Png, Jpeg, Gif, Webp };

// The kind the bytes begin as; nullopt for anything else (text, HTML, SVG, a truncated header).
std::optional<ImageKind> DetectImageKind(std::string_view bytes);

// "png", "jpg", "gif", "webp": the extension both emlog generations accept for the kind.
std::string_view ImageExtension(ImageKind kind);

// "image/png", "image/jpeg", "image/gif", "image/webp".
std::string_view ImageMimeType(ImageKind kind);

}  // namespace images
