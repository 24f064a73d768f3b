#pragma once
// Writes small PE32 images for the loader tests: the headers, then one section at address 0x1000
// whose content a test lays out with SectionBuilder and the table helpers below.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "skin/ModulePlatform.h"
#include "skin/PeHeaders.h"

namespace skin::test {

inline constexpr std::uint32_t kSectionAddress = 0x1000;
inline constexpr std::uint32_t kSectionFileOffset = 0x200;
inline constexpr std::uint32_t kNewHeaderOffset = 0x40;
inline constexpr std::uint32_t kHeadersEnd = kNewHeaderOffset + kNtHeadersSize + kSectionHeaderSize;

class SectionBuilder {
public:
    std::uint32_t Here() const { return kSectionAddress + static_cast<std::uint32_t>(bytes_.size()); }
    std::uint32_t Append(std::span<const std::uint8_t> bytes);
    std::uint32_t AppendText(std::string_view text);  // with its terminating zero
    std::uint32_t Append16(std::uint16_t value);
    std::uint32_t Append32(std::uint32_t value);
    std::uint32_t Reserve(std::size_t count);  // zero bytes
    void Put32(std::uint32_t address, std::uint32_t value);
    std::uint32_t Get32(std::uint32_t address) const;
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

struct ImageLayout {
    std::uint32_t imageBase = 0x10000000;
    std::uint16_t characteristics = kExecutableImage | kLibraryImage | 0x0100;  // 32-bit machine
    std::uint32_t entryPoint = 0;
    std::uint32_t sectionAlignment = 0x1000;
    std::uint32_t sizeOfImage = 0;  // 0: the section's end decides
    DataDirectory exports;
    DataDirectory imports;
    DataDirectory relocations;
};

std::vector<std::uint8_t> WriteImage(const ImageLayout& layout, const SectionBuilder& section);

struct ExportedName {
    std::string name;
    std::uint16_t index;  // into the function table
};

struct ExportSpec {
    std::uint32_t ordinalBase = 1;
    std::vector<std::uint32_t> functions;  // addresses; 0 is a gap
    std::vector<ExportedName> names;
    // A forwarded export: function `index` forwards to `target`, whose text the table places
    // right after the first name, as linkers may.
    std::optional<std::pair<std::size_t, std::string>> forwarder;
};

// The export directory with its tables and texts; the forwarder's text address goes into the
// function table.
DataDirectory AddExports(SectionBuilder& section, const ExportSpec& spec);

struct ImportSpec {
    std::string library;
    std::vector<ImportedFunction> functions;
};

struct ImportTables {
    DataDirectory directory;
    std::vector<std::uint32_t> addressTables;  // one per library, where the loader writes addresses
};

ImportTables AddImports(SectionBuilder& section, const std::vector<ImportSpec>& libraries);

struct RelocationBlock {
    std::uint32_t page;
    std::vector<std::uint16_t> entries;  // type in the top four bits, offset in the low twelve
};

DataDirectory AddRelocations(SectionBuilder& section, const std::vector<RelocationBlock>& blocks);

}  // namespace skin::test
