#pragma once
// Program text with its UTF-8 conversion, and the program-text position of a UTF-8 position,
// so what the regular-expression engine finds in the UTF-8 text can be cut from the program text.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace text::detail {

// The UTF-8 text is made on first use, which may come from several threads: a pattern that runs on
// the program text's bytes needs none.
class ConvertedText {
public:
    explicit ConvertedText(std::string_view programText);
    // Without a copy: `programText` must outlive this.
    struct Borrow {};
    ConvertedText(std::string_view programText, Borrow) : program_(programText) {}

    std::string_view Program() const { return program_; }
    const std::string& Utf8() const;

    // Every character beyond ASCII is a two-byte one or a four-byte one beyond the first plane. Only
    // then do positions carry over (and the program text reads the same after a trip through UTF-8).
    bool PairsOnly() const;

    // Only ASCII and two-byte characters (see BytePattern.h).
    bool TwoByteOnly() const;

    // The program-text offset of `utf8Offset`, a character start (or the end) of the UTF-8 text.
    // Only for text that PairsOnly().
    size_t ProgramOffset(size_t utf8Offset) const;

private:
    std::string owned_;
    std::string_view program_;
    mutable std::once_flag converted_;
    mutable std::string utf8_;
    mutable bool pairsOnly_ = false;
    mutable std::once_flag scanned_;
    mutable bool twoByteOnly_ = false;
    // Per 16 bytes of UTF-8 text, how many three-byte characters start before them; made on the
    // first call of ProgramOffset, which may come from several threads.
    mutable std::once_flag indexed_;
    mutable std::vector<uint32_t> threeByteBefore_;
};

}  // namespace text::detail
