#pragma once
// What the engine's tests need to see and steer inside it: counts of the ways a call
// took, and refusals of thread starts and sort hand-overs as the system could refuse
// them. Inert unless a test sets the hook; nothing else uses this header.
#include <atomic>

enum class HookPoint { ThreadStart, HandOver };

// Asked before each thread start and each hand-over of a sort range to another thread;
// true makes it fail. Null (the default) refuses nothing.
using RefuseHook = bool (*)(HookPoint point);
void SetRefuseHook(RefuseHook hook);
bool Refused(HookPoint point);

struct EngineCounts {
    std::atomic<unsigned> rankedSorts{0};      // sorts through ranks of distinct lines
    std::atomic<unsigned> keySorts{0};         // sorts through key prefixes
    std::atomic<unsigned> threadedSorts{0};    // quicksorts shared among threads
    std::atomic<unsigned> threadedScans{0};    // extractions with chunks scanned on other threads
    std::atomic<unsigned> lineCuts{0};         // cuts for threads inside a long line
    std::atomic<unsigned> quoteGuesses{0};     // chunks after such a cut scanned from after their first quote
    std::atomic<unsigned> rescannedChunks{0};  // chunks scanned again, a comment having run over the cut
    std::atomic<unsigned> vectorScans{0};      // extractions classifying bytes sixteen at a time
    std::atomic<unsigned> tableScans{0};       // extractions classifying through the table alone
    std::atomic<unsigned> literalUniques{0};   // unique lists without the short-entry shortcut
    std::atomic<unsigned> refusedThreads{0};   // threads that could not be made
    std::atomic<unsigned> refusedHandOvers{0}; // sort ranges kept by their thread
    std::atomic<unsigned> boundedRanges{0};    // sort ranges simulated over a tree of ranks
    std::atomic<unsigned> tieFreeRanges{0};    // bad sort ranges whose equal keys are equal bytes
    std::atomic<unsigned> threadedRepeats{0};  // counted unique lists whose repeats are marked on threads
};
EngineCounts& Counts();
void ResetCounts();

inline void Count(std::atomic<unsigned>& counter) { counter.fetch_add(1, std::memory_order_relaxed); }
