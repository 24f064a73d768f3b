#include "skin/ImageMemory.h"

#include <sys/mman.h>

#include <limits>

namespace skin {

namespace {

constexpr std::uint64_t kAddressSpace32 = std::uint64_t{1} << 32;

void* TryMap(void* address, std::size_t size, int extraFlags) {
    void* mapped =
        mmap(address, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | extraFlags, -1, 0);
    return mapped == MAP_FAILED ? nullptr : mapped;
}

bool EndsBelow4GiB(const void* mapped, std::size_t size) {
    return reinterpret_cast<std::uintptr_t>(mapped) + std::uint64_t{size} <= kAddressSpace32;
}

}  // namespace

std::uint8_t* MapImageMemory(std::uint32_t wantedBase, std::uint64_t size) {
    if (size == 0 || size > kAddressSpace32 || size > std::numeric_limits<std::size_t>::max()) {
        return nullptr;
    }
    const auto length = static_cast<std::size_t>(size);

    // MAP_FIXED_NOREPLACE refuses a range that is partly taken instead of replacing what is
    // there. A kernel older than 4.17 takes it as a mere hint, so the address is checked too.
    if (wantedBase != 0 && wantedBase + size <= kAddressSpace32) {
        void* wanted = reinterpret_cast<void*>(std::uintptr_t{wantedBase});
        void* mapped = TryMap(wanted, length, MAP_FIXED_NOREPLACE);
        if (mapped == wanted) {
            return static_cast<std::uint8_t*>(mapped);
        }
        if (mapped != nullptr) {
            munmap(mapped, length);
        }
    }

#ifdef MAP_32BIT
    // x86-64 places MAP_32BIT mappings in the low 2 GiB, which is also free of the sanitizers'
    // shadow memory.
    void* mapped = TryMap(nullptr, length, MAP_32BIT);
#else
    void* mapped = TryMap(nullptr, length, 0);
#endif
    if (mapped != nullptr && !EndsBelow4GiB(mapped, length)) {
        munmap(mapped, length);
        return nullptr;
    }
    return static_cast<std::uint8_t*>(mapped);
}

void UnmapImageMemory(std::uint8_t* data, std::size_t size) {
    if (data != nullptr) {
        munmap(data, size);
    }
}

}  // namespace skin
