#pragma once
// The few PE32 header fields the memory loader needs, read little-endian at their fixed offsets.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace skin {

inline constexpr std::uint16_t kDosMagic = 0x5A4D;     // "MZ"
inline constexpr std::uint32_t kPeSignature = 0x4550;  // "PE\0\0"
inline constexpr std::size_t kDosHeaderSize = 64;
inline constexpr std::size_t kNtHeadersSize = 248;  // signature, file header, 32-bit optional header
inline constexpr std::size_t kSectionHeaderSize = 40;
inline constexpr std::uint16_t kExecutableImage = 0x0002;
inline constexpr std::uint16_t kLibraryImage = 0x2000;

enum DataDirectoryIndex : std::size_t {
    kExportDirectory = 0,
    kImportDirectory = 1,
    kRelocationDirectory = 5
};

struct DataDirectory {
    std::uint32_t address = 0;
    std::uint32_t size = 0;
};

struct PeHeaders {
    std::uint32_t newHeaderOffset = 0;  // e_lfanew
    std::uint16_t numberOfSections = 0;
    std::uint16_t characteristics = 0;
    std::uint32_t entryPointAddress = 0;
    std::uint32_t imageBase = 0;
    std::uint32_t sectionAlignment = 0;
    std::uint32_t sizeOfImage = 0;
    std::array<DataDirectory, 16> directories{};

    // Offset of the first section header; the section table follows the 248 header bytes.
    std::uint64_t SectionTableOffset() const { return std::uint64_t{newHeaderOffset} + kNtHeadersSize; }
};

struct SectionHeader {
    std::uint32_t virtualSize = 0;
    std::uint32_t virtualAddress = 0;
    std::uint32_t sizeOfRawData = 0;
    std::uint32_t pointerToRawData = 0;
};

std::uint16_t ReadLe16(std::span<const std::uint8_t> bytes, std::size_t offset);
std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t offset);

// The DOS header and the 248 bytes at its e_lfanew, with the size checks and both magics; nullopt
// when the bytes are too short for either or a magic does not match. The executable flag is the
// caller's business: the loader requires it, the other readers do not look at it.
std::optional<PeHeaders> ReadPeHeaders(std::span<const std::uint8_t> bytes);

// The section table after the headers; nullopt when the bytes end before its last entry.
std::optional<std::vector<SectionHeader>> ReadSectionHeaders(std::span<const std::uint8_t> bytes,
                                                             const PeHeaders& headers);

}  // namespace skin
