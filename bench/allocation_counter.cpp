// Replaces the global operator new with one that counts; memory still comes from malloc.
#include "allocation_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace kestrava::bench {
namespace {

// Counts every call to the replaced operator new and new[]. Relaxed order is enough because only
// the total is read and it orders no other memory.
std::atomic<std::uint64_t> allocations{0};

void* countedAllocation(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte request still asks malloc for one byte, so a successful new gives a distinct
    // non-null pointer.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    // A failed allocation has already been counted.
    throw std::bad_alloc();
}

} // namespace

std::uint64_t allocationsSoFar() {
    return allocations.load(std::memory_order_relaxed);
}

} // namespace kestrava::bench

void* operator new(std::size_t size) {
    return kestrava::bench::countedAllocation(size);
}
void* operator new[](std::size_t size) {
    return kestrava::bench::countedAllocation(size);
}
// Every delete form hands memory back to free, matching the malloc behind new; the sized forms
// ignore the size.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
