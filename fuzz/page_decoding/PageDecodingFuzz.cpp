// Page decoding: any body, with or without a charset it names, decodes to program text.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "http/PageDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view body = fuzzsupport::AsText(data, size);
    std::string decoded = http::DecodePageText(body);
    // The routine that takes the bytes over must give the same text.
    if (http::DecodeOwnedPageText(std::string(body)) != decoded) __builtin_trap();
    return 0;
}
