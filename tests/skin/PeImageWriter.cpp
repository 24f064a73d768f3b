/*
 * Builds small PE32 images in memory, one section each, for tests of the loader. The Add functions
 * append tables to a SectionBuilder and return their addresses, which the caller puts into an
 * ImageLayout; WriteImage then sets the headers in front of the section content. Addresses are
 * relative to the image base and start at kSectionAddress, so subtracting that constant gives the
 * index into the section's bytes. WriteImage copies the content and its size as they are at that
 * moment, so everything must be appended before it is called.
 */
#include "PeImageWriter.h"

#include <algorithm>

namespace skin::test {

namespace {

// Low byte first. The index is not checked, so both bytes must already exist.
void Put16At(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32At(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace

// The span must not view this section's own bytes, since growing the vector may move them.
std::uint32_t SectionBuilder::Append(std::span<const std::uint8_t> bytes) {
    const std::uint32_t at = Here();
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return at;
}

std::uint32_t SectionBuilder::AppendText(std::string_view text) {
    const std::uint32_t at = Here();
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    // The view carries no terminator, and the names in a PE image need one. Nothing is aligned
    // afterwards, so the next address may be odd.
    bytes_.push_back(0);
    return at;
}

std::uint32_t SectionBuilder::Append16(std::uint16_t value) {
    const std::uint32_t at = Reserve(2);
    Put16At(bytes_, at - kSectionAddress, value);
    return at;
}

std::uint32_t SectionBuilder::Append32(std::uint32_t value) {
    const std::uint32_t at = Reserve(4);
    Put32(at, value);
    return at;
}

// The new bytes are zero. The table writers rely on this for fields and end markers that they
// never write.
std::uint32_t SectionBuilder::Reserve(std::size_t count) {
    const std::uint32_t at = Here();
    bytes_.resize(bytes_.size() + count);
    return at;
}

// The four bytes must already have been appended or reserved; this never grows the section.
void SectionBuilder::Put32(std::uint32_t address, std::uint32_t value) {
    Put32At(bytes_, address - kSectionAddress, value);
}

std::uint32_t SectionBuilder::Get32(std::uint32_t address) const {
    return ReadLe32(bytes_, address - kSectionAddress);
}

std::vector<std::uint8_t> WriteImage(const ImageLayout& layout, const SectionBuilder& section) {
    const auto& content = section.Bytes();
    // Starts as all zeros, so header fields not written below read as 0.
    std::vector<std::uint8_t> image(kSectionFileOffset + content.size());
    Put16At(image, 0, kDosMagic);
    Put32At(image, 0x3C, kNewHeaderOffset);

    const std::size_t nt = kNewHeaderOffset;
    Put32At(image, nt, kPeSignature);
    Put16At(image, nt + 4, 0x014C);  // i386
    Put16At(image, nt + 6, 1);       // one section
    Put16At(image, nt + 20, 224);    // size of the optional header
    Put16At(image, nt + 22, layout.characteristics);
    Put16At(image, nt + 24, 0x010B);  // PE32
    Put32At(image, nt + 40, layout.entryPoint);
    Put32At(image, nt + 52, layout.imageBase);
    Put32At(image, nt + 56, layout.sectionAlignment);
    Put32At(image, nt + 60, 0x200);  // file alignment
    Put32At(image, nt + 80, layout.sizeOfImage);
    Put32At(image, nt + 84, kSectionFileOffset);  // size of headers
    Put32At(image, nt + 116, 16);                 // number of data directories
    const std::pair<std::size_t, DataDirectory> directories[] = {
        {kExportDirectory, layout.exports},
        {kImportDirectory, layout.imports},
        {kRelocationDirectory, layout.relocations},
    };
    for (const auto& [index, directory] : directories) {
        // Each directory takes 8 bytes, address before size: number 1 has them at nt + 128 and nt
        // + 132.
        Put32At(image, nt + 120 + 8 * index, directory.address);
        Put32At(image, nt + 124 + 8 * index, directory.size);
    }

    const std::size_t header = nt + kNtHeadersSize;
    // The name field is 8 bytes wide; the other three stay zero.
    std::copy_n(".data", 5, image.begin() + header);
    const auto size = static_cast<std::uint32_t>(content.size());
    Put32At(image, header + 8, size);  // virtual size
    Put32At(image, header + 12, kSectionAddress);
    Put32At(image, header + 16, size);  // raw data size
    Put32At(image, header + 20, kSectionFileOffset);
    Put32At(image, header + 36, 0xC0000040);  // initialised data, readable, writable

    std::copy(content.begin(), content.end(), image.begin() + kSectionFileOffset);
    return image;
}

DataDirectory AddExports(SectionBuilder& section, const ExportSpec& spec) {
    // The 40-byte directory must come first but is filled in last, when the addresses of its
    // tables are known.
    const std::uint32_t start = section.Reserve(40);
    const std::uint32_t functions = section.Here();
    for (std::uint32_t function : spec.functions) {
        section.Append32(function);
    }
    // Reserved in one piece, because the strings are appended later and must not land between the
    // name pointers.
    const std::uint32_t names = section.Reserve(4 * spec.names.size());
    const std::uint32_t ordinals = section.Here();
    for (const auto& name : spec.names) {
        section.Append16(name.index);
    }
    for (std::size_t i = 0; i < spec.names.size(); ++i) {
        section.Put32(names + 4 * static_cast<std::uint32_t>(i), section.AppendText(spec.names[i].name));
        // A forwarded function's address points to text inside the export directory instead of to
        // code. The text is written along with the first name, so a forwarder needs at least one
        // name.
        if (i == 0 && spec.forwarder) {
            const std::uint32_t target = section.AppendText(spec.forwarder->second);
            section.Put32(functions + 4 * static_cast<std::uint32_t>(spec.forwarder->first), target);
        }
    }
    section.Put32(start + 16, spec.ordinalBase);
    section.Put32(start + 20, static_cast<std::uint32_t>(spec.functions.size()));
    section.Put32(start + 24, static_cast<std::uint32_t>(spec.names.size()));
    section.Put32(start + 28, functions);
    section.Put32(start + 32, names);
    section.Put32(start + 36, ordinals);
    // The size reaches past the strings, so the forwarder text counts as inside the directory.
    return {start, section.Here() - start};
}

ImportTables AddImports(SectionBuilder& section, const std::vector<ImportSpec>& libraries) {
    ImportTables tables;
    // One descriptor more than there are libraries: the last stays zero and ends the list.
    const std::uint32_t descriptors = section.Reserve(20 * (libraries.size() + 1));
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        const std::uint32_t descriptor = descriptors + 20 * static_cast<std::uint32_t>(i);
        section.Put32(descriptor + 12, section.AppendText(libraries[i].library));
        std::vector<std::uint32_t> entries;
        for (const auto& function : libraries[i].functions) {
            if (const auto* ordinal = std::get_if<std::uint16_t>(&function)) {
                // The top bit marks an import by ordinal, so 7 becomes 0x80000007.
                entries.push_back(0x80000000u | *ordinal);
            } else {
                const std::uint32_t record = section.Append16(0);  // hint
                section.AppendText(std::get<std::string>(function));
                entries.push_back(record);
            }
        }
        // Taken only after all name records are written, so that the entries lie next to each
        // other.
        const std::uint32_t addressTable = section.Here();
        for (std::uint32_t entry : entries) {
            section.Append32(entry);
        }
        section.Append32(0);
        // Only the address table is given; the lookup table field at offset 0 stays zero, so a
        // loader has to read the names from here before it overwrites them.
        section.Put32(descriptor + 16, addressTable);
        tables.addressTables.push_back(addressTable);
    }
    tables.directory = {descriptors, 20 * static_cast<std::uint32_t>(libraries.size() + 1)};
    return tables;
}

DataDirectory AddRelocations(SectionBuilder& section, const std::vector<RelocationBlock>& blocks) {
    const std::uint32_t start = section.Here();
    for (const auto& block : blocks) {
        section.Append32(block.page);
        // The size includes the 8-byte header, so four entries give 16. No padding is added; a
        // test that wants it lists an entry of type 0.
        section.Append32(8 + 2 * static_cast<std::uint32_t>(block.entries.size()));
        for (std::uint16_t entry : block.entries) {
            section.Append16(entry);
        }
    }
    return {start, section.Here() - start};
}

}  // namespace skin::test
