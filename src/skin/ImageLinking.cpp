#include "skin/ImageLinking.h"

#include <algorithm>

namespace skin {

namespace {

constexpr std::uint16_t kRelocateHighLow = 3;
constexpr std::uint32_t kBlockHeaderSize = 8;
constexpr std::uint32_t kImportDescriptorSize = 20;
constexpr std::uint32_t kImportByOrdinal = 0x80000000;

}  // namespace

bool ApplyRelocations(ImageView image, DataDirectory relocations, std::uint32_t delta) {
    if (relocations.size == 0) {
        return true;
    }
    // The walk stays inside the directory: a block that claims more than the directory holds is cut
    // at its end (a hostile block size of 4 GB would otherwise walk the whole image entry by entry),
    // and what follows the directory is not read as relocations. Within it, the table also ends at a
    // block whose page address is 0, or one too short to hold its own header.
    const std::uint64_t end = std::uint64_t{relocations.address} + relocations.size;
    std::uint64_t block = relocations.address;
    while (block + kBlockHeaderSize <= end) {
        const auto page = image.Read32(block);
        const auto blockSize = image.Read32(block + 4);
        if (!page || !blockSize || *page == 0 || *blockSize < kBlockHeaderSize) {
            return true;
        }
        const std::uint64_t blockEnd = std::min<std::uint64_t>(block + *blockSize, end);
        const std::uint64_t entries = (blockEnd - block - kBlockHeaderSize) / 2;
        for (std::uint64_t i = 0; i < entries; ++i) {
            const auto entry = image.Read16(block + kBlockHeaderSize + 2 * i);
            if (!entry) {
                return true;
            }
            if ((*entry >> 12) != kRelocateHighLow) {
                continue;
            }
            // Unsigned 32-bit wrap-around is the image's own arithmetic: a pointer below the
            // wanted base moves down just as one above it moves up.
            const std::uint64_t target = std::uint64_t{*page} + (*entry & 0x0FFFu);
            const auto value = image.Read32(target);
            if (!value || !image.Write32(target, *value + delta)) {
                return false;
            }
        }
        block += *blockSize;
    }
    return true;
}

bool ResolveImports(ImageView image, DataDirectory imports, ModulePlatform& platform) {
    if (imports.address == 0) {
        return true;
    }
    for (std::uint64_t descriptor = imports.address;; descriptor += kImportDescriptorSize) {
        const auto addressTable = image.Read32(descriptor + 16);
        if (!addressTable) {
            return false;
        }
        if (*addressTable == 0) {
            return true;
        }
        const auto nameAddress = image.Read32(descriptor + 12);
        const auto libraryName = nameAddress ? image.ReadText(*nameAddress) : std::nullopt;
        if (!libraryName) {
            return false;
        }
        const auto library = platform.LoadLibrary(*libraryName);
        if (!library) {
            return false;
        }
        for (std::uint64_t slot = *addressTable;; slot += 4) {
            const auto entry = image.Read32(slot);
            if (!entry) {
                return false;
            }
            if (*entry == 0) {
                break;
            }
            ImportedFunction function;
            if (*entry & kImportByOrdinal) {
                function = static_cast<std::uint16_t>(*entry & 0xFFFF);
            } else {
                // A hint-and-name record: a 16-bit hint, then the name.
                auto name = image.ReadText(std::uint64_t{*entry} + 2);
                if (!name) {
                    return false;
                }
                function = std::move(*name);
            }
            const auto address = platform.FindFunction(*library, function);
            if (!address || !image.Write32(slot, *address)) {
                return false;
            }
        }
    }
}

}  // namespace skin
