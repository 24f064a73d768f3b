#include "skin/MemoryModule.h"

#include <algorithm>
#include <cstring>

#include "skin/ImageLinking.h"
#include "skin/ImageMemory.h"
#include "skin/ImageView.h"
#include "skin/PeHeaders.h"

namespace skin {

namespace {

// The size of image the headers give, or more when a section reaches further. Computed in 64 bits:
// a section near the top of the address space must not wrap round to a small size.
std::uint64_t ImageSize(const PeHeaders& headers, const std::vector<SectionHeader>& sections) {
    std::uint64_t size = headers.sizeOfImage;
    const std::uint64_t alignment = headers.sectionAlignment;
    for (const auto& section : sections) {
        std::uint64_t end =
            std::uint64_t{section.virtualAddress} + std::max(section.virtualSize, section.sizeOfRawData);
        // An alignment of 0 aligns nothing (rather than dividing by zero).
        if (alignment != 0) {
            end = alignment * ((end + alignment - 1) / alignment);
        }
        size = std::max(size, end);
    }
    return size;
}

// Copies what the input holds of [from, from + count) to `to` in the image. A part that lies
// beyond the end of the input stays zero, as the mapping started; a part beyond the image is
// dropped (the image size covers every section, so only damaged headers get here).
void CopyIntoImage(std::span<const std::uint8_t> input, std::uint64_t from, std::uint64_t count,
                   std::uint8_t* image, std::uint64_t imageSize, std::uint64_t to) {
    if (from >= input.size() || to >= imageSize) {
        return;
    }
    count = std::min({count, input.size() - from, imageSize - to});
    std::memcpy(image + to, input.data() + from, count);
}

}  // namespace

MemoryModule::MemoryModule() : MemoryModule(SystemModulePlatform()) {}

MemoryModule::MemoryModule(ModulePlatform& platform) : platform_(&platform) {}

bool MemoryModule::LoadFromBytes(std::span<const std::uint8_t> input) {
    if (base_ != nullptr) {
        ReleaseModule();
    }
    const auto headers = ReadPeHeaders(input);
    if (!headers || (headers->characteristics & kExecutableImage) == 0) {
        return false;
    }
    const auto sections = ReadSectionHeaders(input, *headers);
    if (!sections) {
        return false;
    }
    const std::uint64_t imageSize = ImageSize(*headers, *sections);
    if (imageSize == 0) {
        return false;
    }
    std::uint8_t* memory = MapImageMemory(headers->imageBase, imageSize);
    if (memory == nullptr) {
        return false;
    }
    base_ = memory;
    size_ = static_cast<std::size_t>(imageSize);

    const std::uint64_t headerBytes = headers->SectionTableOffset() + kSectionHeaderSize * sections->size();
    CopyIntoImage(input, 0, headerBytes, memory, imageSize, 0);
    for (const auto& section : *sections) {
        if (section.sizeOfRawData > 0 && section.virtualAddress != 0) {
            CopyIntoImage(input, section.pointerToRawData, section.sizeOfRawData, memory, imageSize,
                          section.virtualAddress);
        }
    }

    // The memory lies below 4 GiB (see ImageMemory.h), so its address is the image's actual base
    // in the image's own 32-bit terms.
    const auto actualBase = static_cast<std::uint32_t>(Base());
    ImageView image(memory, size_);
    // The relocation table is data of the file: a directory that claims more than the whole file
    // holds is cut to the file's size, so a hostile size cannot walk megabytes of zero-filled image.
    DataDirectory relocations = headers->directories[kRelocationDirectory];
    relocations.size = static_cast<std::uint32_t>(std::min<std::uint64_t>(relocations.size, input.size()));
    if (!ApplyRelocations(image, relocations, actualBase - headers->imageBase) ||
        !ResolveImports(image, headers->directories[kImportDirectory], *platform_)) {
        Unmap();
        return false;
    }

    if ((headers->characteristics & kLibraryImage) != 0 && headers->entryPointAddress != 0) {
        const std::uintptr_t entryPoint = Base() + headers->entryPointAddress;
        const auto attached = platform_->CallEntryPoint(entryPoint, Base(), EntryReason::ProcessAttach);
        if (!attached || *attached == 0) {
            // A library that refused to attach is told to detach; one that never ran is not.
            if (attached) {
                platform_->CallEntryPoint(entryPoint, Base(), EntryReason::ProcessDetach);
            }
            Unmap();
            return false;
        }
    }
    return true;
}

bool MemoryModule::ReleaseModule() {
    if (base_ == nullptr) {
        return true;
    }
    const auto headers = ReadPeHeaders({base_, size_});
    // Without an entry point there is nothing to tell; calling the image's first byte would run
    // its DOS header.
    if (headers && (headers->characteristics & kLibraryImage) != 0 && headers->entryPointAddress != 0) {
        platform_->CallEntryPoint(Base() + headers->entryPointAddress, Base(), EntryReason::ProcessDetach);
    }
    Unmap();
    return true;
}

std::uintptr_t MemoryModule::EntryPoint() const {
    if (base_ == nullptr) {
        return 0;
    }
    const auto headers = ReadPeHeaders({base_, size_});
    if (!headers || headers->entryPointAddress == 0) {
        return 0;
    }
    return Base() + headers->entryPointAddress;
}

void MemoryModule::Unmap() {
    UnmapImageMemory(base_, size_);
    base_ = nullptr;
    size_ = 0;
}

}  // namespace skin
