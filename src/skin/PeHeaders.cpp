/*
 * Decodes the little-endian PE32 fields that mapping an image needs. ReadPeHeaders has to succeed
 * first, because its newHeaderOffset and numberOfSections place and size the table that
 * ReadSectionHeaders walks. Both compare sizes up front, since ReadLe16 and ReadLe32 index without
 * a bounds check.
 */
#include "skin/PeHeaders.h"

namespace skin {

std::uint16_t ReadLe16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint32_t{bytes[offset]} | (std::uint32_t{bytes[offset + 1]} << 8) |
           (std::uint32_t{bytes[offset + 2]} << 16) | (std::uint32_t{bytes[offset + 3]} << 24);
}

std::optional<PeHeaders> ReadPeHeaders(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kDosHeaderSize || ReadLe16(bytes, 0) != kDosMagic) {
        return std::nullopt;
    }
    PeHeaders headers;
    headers.newHeaderOffset = ReadLe32(bytes, 0x3C);
    // 64-bit sum: an e_lfanew near 4 GiB must not wrap around into a small offset.
    if (bytes.size() < std::uint64_t{headers.newHeaderOffset} + kNtHeadersSize) {
        return std::nullopt;
    }
    // Offsets into nt count from the signature: 4 bytes of it and 20 of file header put the
    // optional header at 24, so its entry point field at 16 is read at 40.
    const auto nt = bytes.subspan(headers.newHeaderOffset, kNtHeadersSize);
    if (ReadLe32(nt, 0) != kPeSignature) {
        return std::nullopt;
    }
    headers.numberOfSections = ReadLe16(nt, 6);
    headers.characteristics = ReadLe16(nt, 22);
    headers.entryPointAddress = ReadLe32(nt, 40);
    headers.imageBase = ReadLe32(nt, 52);
    headers.sectionAlignment = ReadLe32(nt, 56);
    headers.sizeOfImage = ReadLe32(nt, 80);
    // Each entry is an 8-byte address and size pair: relocations, i = 5, are read at 160 and 164,
    // and the sixteenth pair ends at 248, exactly the size of nt.
    for (std::size_t i = 0; i < headers.directories.size(); ++i) {
        headers.directories[i] = {ReadLe32(nt, 120 + 8 * i), ReadLe32(nt, 124 + 8 * i)};
    }
    return headers;
}

std::optional<std::vector<SectionHeader>> ReadSectionHeaders(std::span<const std::uint8_t> bytes,
                                                             const PeHeaders& headers) {
    const std::uint64_t start = headers.SectionTableOffset();
    // A count of zero passes and gives an empty vector, not nullopt.
    if (bytes.size() < start + kSectionHeaderSize * headers.numberOfSections) {
        return std::nullopt;
    }
    std::vector<SectionHeader> sections(headers.numberOfSections);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // The fields start at 8, after the section's 8-byte name.
        const std::size_t at = start + kSectionHeaderSize * i;
        sections[i] = {ReadLe32(bytes, at + 8), ReadLe32(bytes, at + 12), ReadLe32(bytes, at + 16),
                       ReadLe32(bytes, at + 20)};
    }
    return sections;
}

}  // namespace skin
