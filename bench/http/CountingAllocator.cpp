/*
 * Replaces the global operator new and delete with versions that count the bytes of live blocks
 * and remember the highest total. The counters are atomic because several threads may allocate at
 * once.
 */
#include "CountingAllocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace benchhttp {
namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

// Counts the usable size, not the requested one, because Give can learn only that from the pointer
// and must subtract the same amount.
void* Take(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    std::size_t now = held.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
    // A failed exchange reloads `seen`, so the loop ends once this total is stored or another
    // thread has stored one at least as high.
    for (std::size_t seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return block;
}

void Give(void* block) {
    if (block == nullptr) return;
    held.fetch_sub(malloc_usable_size(block));
    std::free(block);
}

}  // namespace

std::size_t HeldBytes() {
    return held.load();
}
std::size_t PeakBytes() {
    return peak.load();
}
void ResetPeak() {
    peak.store(held.load());
}

}  // namespace benchhttp

void* operator new(std::size_t size) {
    return benchhttp::Take(size);
}
void* operator new[](std::size_t size) {
    return benchhttp::Take(size);
}
void operator delete(void* block) noexcept {
    benchhttp::Give(block);
}
void operator delete[](void* block) noexcept {
    benchhttp::Give(block);
}
void operator delete(void* block, std::size_t) noexcept {
    benchhttp::Give(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    benchhttp::Give(block);
}
