/*
 * Builds the multipart body for one file in memory: a random boundary is drawn until the file's
 * bytes don't contain it, then header lines, bytes and closing boundary are joined.
 */
#include "images/UploadBody.h"

#include <sodium.h>

#include <array>

namespace images {
namespace {

std::string RandomBoundary() {
    std::array<unsigned char, 16> random{};
    randombytes_buf(random.data(), random.size());
    // Two hex digits per byte plus the terminator sodium_bin2hex writes; the string below takes
    // only the 32 digits, giving a boundary of 18 + 32 = 50 characters.
    std::array<char, 2 * 16 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), random.data(), random.size());
    return "----QuillmereImage" + std::string(hex.data(), 2 * 16);
}

}  // namespace

UploadBody FileUploadBody(std::string_view fieldName, std::string_view fileName, std::string_view mimeType,
                          std::string_view bytes) {
    // Repeated calls are harmless: sodium_init returns 1 once initialised. On failure both strings
    // come back empty.
    if (sodium_init() < 0) return {};
    std::string boundary;
    do {
        boundary = RandomBoundary();
    } while (bytes.find(boundary) != std::string_view::npos);
    UploadBody upload;
    upload.body.reserve(bytes.size() + 256);
    upload.body.append("--").append(boundary).append("\r\n");
    upload.body.append("Content-Disposition: form-data; name=\"").append(fieldName);
    upload.body.append("\"; filename=\"").append(fileName).append("\"\r\n");
    upload.body.append("Content-Type: ").append(mimeType).append("\r\n\r\n");
    upload.body.append(bytes);
    // This leading CR LF belongs to the delimiter, not to the file's content.
    upload.body.append("\r\n--").append(boundary).append("--\r\n");
    upload.contentTypeHeader = "Content-Type: multipart/form-data; boundary=" + boundary;
    return upload;
}

}  // namespace images
