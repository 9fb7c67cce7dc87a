#pragma once
// This test program's operator new can be told to fail: the way a huge text runs out of
// memory, on demand.
#include <cstddef>

// From now on, allocations of at least `minimum` bytes succeed `passing` times, then the
// next one throws std::bad_alloc (once). Smaller ones always succeed.
void FailLargeAllocationAfter(long passing, std::size_t minimum);
// Back to plain allocation; true if an allocation was made to fail since arming.
bool StopFailingAllocations();
