#pragma once
// A test program linked with this has an operator new that can be told to fail: the way a
// huge text runs out of memory, on demand. Every form fails alike; the nothrow forms
// return null where the others throw std::bad_alloc.
#include <cstddef>

// From now on, allocations of at least `minimum` bytes succeed `passing` times, then the
// next one fails (once). Smaller ones always succeed.
void FailLargeAllocationAfter(long passing, std::size_t minimum);
// Back to plain allocation; true if an allocation was made to fail since arming.
bool StopFailingAllocations();
