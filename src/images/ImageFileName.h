#pragma once

#include <string>
#include <string_view>

#include "images/ImageKind.h"

namespace images {

// The name an image is uploaded under: 32 hexadecimal digits of a BLAKE2b hash of its bytes, a dot
// and the extension of its kind. Never the source's own name, which may be long, hold characters
// the blog mangles, or claim a kind the bytes are not; the same bytes always get the same name.
std::string ImageFileName(std::string_view bytes, ImageKind kind);

}  // namespace images
