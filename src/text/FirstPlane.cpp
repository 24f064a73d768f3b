#include <cstdio>

#include "text/CharacterSize.h"
#include "text/Cp936.h"
#include "text/Cp936Tables.h"

namespace text {

std::string ReferencesBeyondFirstPlane(std::string_view programText) {
    std::string result;
    result.reserve(programText.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(programText.data());
    // Characters that stay as they are go over in runs: an article may hold none to write out.
    size_t runStart = 0;
    for (size_t pos = 0; pos < programText.size();) {
        if (bytes[pos] < 0x80) {
            ++pos;
            continue;
        }
        const size_t size = CharacterSize(programText, pos);
        const uint32_t number = size == 4 ? detail::FourByteNumber(bytes + pos) : 0;
        if (size == 4 && number >= detail::Cp936Tables::kSupplementaryStart &&
            number - detail::Cp936Tables::kSupplementaryStart < 0x100000) {
            result.append(programText.substr(runStart, pos - runStart));
            char reference[16];
            const int length = std::snprintf(reference, sizeof reference, "&#x%X;",
                                             0x10000 + (number - detail::Cp936Tables::kSupplementaryStart));
            result.append(reference, static_cast<size_t>(length));
            runStart = pos + size;
        }
        pos += size;
    }
    result.append(programText.substr(runStart));
    return result;
}

}  // namespace text
