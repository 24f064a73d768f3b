#include <cstdio>

#include "text/CharacterSize.h"
#include "text/Cp936.h"
#include "text/Cp936Tables.h"

namespace text {

std::string ReferencesBeyondFirstPlane(std::string_view programText) {
    std::string result;
    result.reserve(programText.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(programText.data());
    for (size_t pos = 0; pos < programText.size();) {
        const size_t size = CharacterSize(programText, pos);
        const uint32_t number = size == 4 ? detail::FourByteNumber(bytes + pos) : 0;
        if (size == 4 && number >= detail::Cp936Tables::kSupplementaryStart &&
            number - detail::Cp936Tables::kSupplementaryStart < 0x100000) {
            char reference[16];
            const int length = std::snprintf(reference, sizeof reference, "&#x%X;",
                                             0x10000 + (number - detail::Cp936Tables::kSupplementaryStart));
            result.append(reference, static_cast<size_t>(length));
        } else {
            result.append(programText.substr(pos, size));
        }
        pos += size;
    }
    return result;
}

}  // namespace text
