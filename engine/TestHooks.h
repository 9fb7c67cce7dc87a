#pragma once
// What the engine's tests need to see and steer inside it: counts of the ways a call
// took, and refusals of thread starts and sort hand-overs as the system could refuse
// them, and failures of the work shared among threads. Only builds with the tests have
// them (GLOSSMILL_TEST_HOOKS); elsewhere every ask is a constant the compiler drops.
#include <atomic>
#include <cstddef>

enum class HookPoint {
    ThreadStart,  // a thread is about to be made
    HandOver,     // a sort range is about to go to another thread
    Job,          // job `index` of the `count` a ParallelFor runs is about to start
    ChunkBuffer,  // the buffer of chunk `index` of the `count` a threaded extraction scans
};

// Asked at each of those points; true makes it fail: a thread start or a hand-over is
// refused, a job or a chunk's buffer throws std::bad_alloc as a failed allocation would.
// `index` and `count` are 0 where they mean nothing. Null (the default) refuses nothing.
using RefuseHook = bool (*)(HookPoint point, std::size_t index, std::size_t count);
#ifdef GLOSSMILL_TEST_HOOKS
void SetRefuseHook(RefuseHook hook);
bool Refused(HookPoint point, std::size_t index = 0, std::size_t count = 0);
#else
inline bool Refused(HookPoint, std::size_t = 0, std::size_t = 0) { return false; }
#endif

struct EngineCounts {
    std::atomic<unsigned> rankedSorts{0};      // sorts through ranks of distinct lines
    std::atomic<unsigned> keySorts{0};         // sorts through key prefixes
    std::atomic<unsigned> threadedSorts{0};    // quicksorts shared among threads
    std::atomic<unsigned> threadedScans{0};    // extractions with chunks scanned on other threads
    std::atomic<unsigned> vectorScans{0};      // extractions classifying bytes sixteen at a time
    std::atomic<unsigned> tableScans{0};       // extractions classifying through the table alone
    std::atomic<unsigned> literalUniques{0};   // unique lists without the short-entry shortcut
    std::atomic<unsigned> refusedThreads{0};   // threads that could not be made
    std::atomic<unsigned> refusedHandOvers{0}; // sort ranges kept by their thread
    std::atomic<unsigned> boundedRanges{0};    // sort ranges simulated over a tree of ranks
    std::atomic<unsigned> tieFreeRanges{0};    // bad sort ranges whose equal keys are equal bytes
    std::atomic<unsigned> threadedRepeats{0};  // counted unique lists whose repeats are marked on threads
};
#ifdef GLOSSMILL_TEST_HOOKS
EngineCounts& Counts();
void ResetCounts();

inline void Count(std::atomic<unsigned>& counter) { counter.fetch_add(1, std::memory_order_relaxed); }
#else
// Constant-initialised, so asking for it costs nothing; no count is ever kept.
inline EngineCounts& Counts() {
    static EngineCounts unused;
    return unused;
}
inline void Count(std::atomic<unsigned>&) {}
#endif
