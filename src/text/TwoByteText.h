#pragma once
// Whether program text holds only ASCII and two-byte characters, the text patterns can run on as
// bytes (BytePattern.h).

#include <string_view>

namespace text::detail {

// True when `programText` holds only ASCII and two-byte characters (no four-byte ones, no stray byte).
bool TwoByteCharactersOnly(std::string_view programText);

}  // namespace text::detail
