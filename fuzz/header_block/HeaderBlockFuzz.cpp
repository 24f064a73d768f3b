// Header blocks: normalising, splitting and the header texts both request routines build from a
// caller's lines, as far as a libcurl header list.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "http/CurlHandles.h"
#include "http/HeaderBlock.h"
#include "http/ObjectHeaders.h"
#include "http/SessionHeaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no flag byte to read, and size - 1 would wrap around to a huge length.
    if (size == 0) return 0;
    // The first byte serves twice: its remainder by 9 picks method 0 to 8, and its bits 0x10 and
    // 0x20 are switches further down. 0x35 is 53, so it gives method 8 with both switches on.
    const int method = data[0] % 9;
    std::string_view headers = fuzzsupport::AsText(data + 1, size - 1);

    std::string normalized = http::NormalizeHeaderBlock(headers);
    http::SplitHeaderLines(normalized);
    // The builder gets the raw lines, not the normalized ones, so both settings of
    // normalizeHeaders meet untouched input.
    std::string sessionText = http::BuildSessionHeaderText({.extraHeaders = std::string(headers),
                                                            .method = method,
                                                            .addDefaultHeaders = (data[0] & 0x10) != 0,
                                                            .normalizeHeaders = (data[0] & 0x20) != 0,
                                                            .cookieText = "a=1"});
    http::CurlHeaderList list;
    http::FillSessionHeaderList(list, sessionText);

    std::string objectText(headers);
    http::AddObjectDefaultHeaders(objectText, "http://127.0.0.1/admin/", method);
    for (const http::HeaderField& field : http::ObjectHeaderFields(objectText)) http::CurlEntryOf(field);
    return 0;
}
