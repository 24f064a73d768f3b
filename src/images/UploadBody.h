#pragma once
// The multipart/form-data body of a file upload, one file field, as a browser's file input sends it.

#include <string>
#include <string_view>

namespace images {

struct UploadBody {
    std::string body{};
    std::string contentTypeHeader{};  // "Content-Type: multipart/form-data; boundary=…"
};

// The boundary is random and chosen again until it occurs nowhere in the file's bytes, so that no
// image can end its part early. The file name is ours (see ImageFileName), ASCII without quotes.
UploadBody FileUploadBody(std::string_view fieldName, std::string_view fileName, std::string_view mimeType,
                          std::string_view bytes);

}  // namespace images
