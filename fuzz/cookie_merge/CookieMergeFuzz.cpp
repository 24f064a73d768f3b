// Cookie merging: the old cookie text and the new one (split at the first line feed), and the
// Set-Cookie collection over the lines of the rest.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "http/CookieText.h"
#include "http/HeaderBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzzsupport::AsText(data, size);
    std::size_t lineEnd = input.find('\n');
    std::string oldCookies(input.substr(0, lineEnd));
    std::string_view newCookies =
        lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
    std::string merged = http::MergeCookieText(oldCookies, newCookies);
    // Merging what came out of a merge again must not grow it.
    std::string mergedCopy = merged;
    if (http::MergeCookieText(mergedCopy, "").size() > merged.size()) __builtin_trap();

    std::string collected = oldCookies;
    http::CollectSetCookies(http::SplitHeaderLines(newCookies), collected);
    return 0;
}
