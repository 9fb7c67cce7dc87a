#include "FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> armed{false};
std::atomic<bool> failed{false};
std::atomic<long> passes{0};
std::atomic<std::size_t> threshold{0};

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

// The engine allocates on worker threads too: the counters are atomic.
void* operator new(std::size_t size) {
    if (armed && size >= threshold && !failed && passes.fetch_sub(1) <= 0) {
        failed = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete[](void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
