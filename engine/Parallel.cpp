#include "engine/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

unsigned AvailableCores() {
    static const unsigned count = [] {
#if defined(__linux__)
        // The cores this process may run on (taskset, containers), not all the machine has.
        cpu_set_t allowed;
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
            return std::max(1u, static_cast<unsigned>(CPU_COUNT(&allowed)));
        }
#endif
        return std::max(1u, std::thread::hardware_concurrency());
    }();
    return count;
}

void ParallelFor(std::size_t count, unsigned threads, FunctionRef<void(std::size_t)> job) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        try {
            for (std::size_t i; (i = next.fetch_add(1)) < count;) job(i);
        } catch (...) {
            std::lock_guard<std::mutex> hold(failureLock);
            if (!failure) failure = std::current_exception();
            next = count;
        }
    };
    std::vector<std::thread> helpers;
    const std::size_t helperCount = std::min<std::size_t>(std::max(threads, 1u), count) - (count > 0);
    try {
        for (std::size_t t = 0; t < helperCount; ++t) helpers.emplace_back(work);
    } catch (...) {
        // No more threads to be had: the ones we have share the work.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    if (failure) std::rethrow_exception(failure);
}
