#include "tests/support/FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>
#ifdef _WIN32
#include <malloc.h>
#endif

// Every form of operator new and delete is replaced, not the plain ones alone: a form left
// to the library (or to AddressSanitizer, which brings its own) would not fail on demand,
// and its blocks would come back through our delete, a mismatch the sanitizer reports.

namespace {

std::atomic<bool> armed{false};
std::atomic<bool> failed{false};
std::atomic<long> passes{0};
std::atomic<std::size_t> threshold{0};

// The engine allocates on worker threads too: the counters are atomic.
bool FailsNow(std::size_t size) {
    if (armed && size >= threshold && !failed && passes.fetch_sub(1) <= 0) {
        failed = true;
        return true;
    }
    return false;
}

void* Allocate(std::size_t size) noexcept {
    return FailsNow(size) ? nullptr : std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    if (FailsNow(size)) return nullptr;
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t bytes = size ? size : 1;
#ifdef _WIN32
    return _aligned_malloc(bytes, align);
#else
    // aligned_alloc wants a multiple of the alignment.
    return std::aligned_alloc(align, (bytes + align - 1) / align * align);
#endif
}

void FreeAligned(void* p) noexcept {
#ifdef _WIN32
    _aligned_free(p);
#else
    std::free(p);
#endif
}

void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void FailLargeAllocationAfter(long passing, std::size_t minimum) {
    threshold = minimum;
    passes = passing;
    failed = false;
    armed = true;
}

bool StopFailingAllocations() {
    armed = false;
    return failed;
}

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return OrThrow(AllocateAligned(size, a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return OrThrow(AllocateAligned(size, a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { FreeAligned(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { FreeAligned(p); }
