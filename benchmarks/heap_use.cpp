#include "heap_use.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace veldorin::bench {

namespace {

// What an allocation takes from the heap: the bytes it may use and the allocator's size word in
// front of them (glibc's chunk).
std::size_t chunk(void* p) {
    return malloc_usable_size(p) + sizeof(std::size_t);
}

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};

void* take(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const std::size_t now = inUse += chunk(p);
    std::size_t before = peak.load();
    while (now > before && !peak.compare_exchange_weak(before, now)) {
    }
    return p;
}

void giveBack(void* p) noexcept {
    if (!p) return;
    inUse -= chunk(p);
    std::free(p);
}

}  // namespace

std::size_t heapInUse() {
    return inUse.load();
}
std::size_t heapPeakSinceReset() {
    return peak.load();
}
void resetHeapPeak() {
    peak = inUse.load();
}

}  // namespace veldorin::bench

// Every new and delete of the benchmarks' process comes through here. Over-aligned allocations
// keep the library's own operators; nothing in the benchmarks asks for one.
void* operator new(std::size_t size) {
    return veldorin::bench::take(size);
}
void* operator new[](std::size_t size) {
    return veldorin::bench::take(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return veldorin::bench::take(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    veldorin::bench::giveBack(p);
}
void operator delete[](void* p) noexcept {
    veldorin::bench::giveBack(p);
}
void operator delete(void* p, std::size_t) noexcept {
    veldorin::bench::giveBack(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    veldorin::bench::giveBack(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    veldorin::bench::giveBack(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    veldorin::bench::giveBack(p);
}
