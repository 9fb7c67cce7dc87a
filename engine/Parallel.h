#pragma once
// Work spread over the machine's cores, for the large texts only.
#include <cstddef>

#include "engine/FunctionRef.h"

// Threads worth using, at least 1.
unsigned WorkerCount();

// Runs job(i) for every i below count, on up to `threads` threads (the caller's among
// them). An exception from a job is rethrown here after all threads have stopped.
void ParallelFor(std::size_t count, unsigned threads, FunctionRef<void(std::size_t)> job);
