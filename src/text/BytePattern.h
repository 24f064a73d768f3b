#pragma once
// Most list and article patterns are plain ASCII markup with lazy runs between markers. Over program
// text that holds only ASCII and two-byte characters, such a pattern can run on the bytes as they are
// and find exactly what it finds in the UTF-8 text: a byte that starts a two-byte character, or an
// ASCII byte below 0x40, is never the second byte of one, so a match anchored on such bytes starts and
// ends on characters. That spares converting the page and mapping every group back.

#include <optional>
#include <string>
#include <string_view>

namespace text::detail {

// The PCRE2 pattern to run over the bytes of two-byte program text (no UTF mode, same groups), when
// `programPattern` has the same matches there as in the UTF-8 text; nullopt for any other pattern.
// Taken: ASCII literals, ".", classes and class escapes, groups, and the quantifiers * + ? (lazy or
// not), where the pattern starts with a literal below 0x40, every item that can match a character
// beyond ASCII repeats with * or + and is followed at once by such a literal, and a class that leaves
// characters out leaves out only ASCII below 0x40.
std::optional<std::string> BytePattern(std::string_view programPattern);

}  // namespace text::detail
