// HtmlToText over any bytes: no crash, no hang, text out.
#include <cstdint>

#include "FuzzSupport.h"
#include "text/HtmlToText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    text::HtmlToText(fuzzsupport::AsText(data, size));
    return 0;
}
