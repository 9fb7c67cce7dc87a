#pragma once
// The program's quicksort, exactly: which entries it swaps decides the order of entries
// with equal keys, and so which spelling of a word Unique keeps. Internal to the engine.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Parallel.h"

// One step of the program's quicksort on a[lo..hi]: the pivot is the key in the middle,
// taken once; afterwards [lo, j] and [i, hi] remain to be sorted.
//
// The left scan stops at every entry that does not come before the pivot, the right
// scan at every entry the pivot does not come before, and the k-th stop of one is
// swapped with the k-th stop of the other. While the two scans work in blocks that do
// not overlap, their stops can be found without a branch an entry and paired
// afterwards: the same swaps in the same order. The last stretch, where the scans
// meet, runs entry by entry.
template <class E, class Less>
void Partition(E* a, std::ptrdiff_t lo, std::ptrdiff_t hi, const Less& less, std::ptrdiff_t& iOut,
               std::ptrdiff_t& jOut) {
    constexpr std::ptrdiff_t kBlock = 64;
    const E pivot = a[lo + (hi - lo) / 2];
    std::ptrdiff_t left = lo;    // next block of the left scan starts here
    std::ptrdiff_t right = hi;   // next block of the right scan ends here
    std::uint8_t leftStops[kBlock], rightStops[kBlock];
    int leftCount = 0, leftNext = 0, rightCount = 0, rightNext = 0;
    while (right - left + 1 >= 2 * kBlock) {
        if (leftNext == leftCount) {
            leftCount = leftNext = 0;
            for (int t = 0; t < kBlock; ++t) {
                leftStops[leftCount] = static_cast<std::uint8_t>(t);
                leftCount += !less(a[left + t], pivot);
            }
        }
        if (rightNext == rightCount) {
            rightCount = rightNext = 0;
            for (int t = 0; t < kBlock; ++t) {
                rightStops[rightCount] = static_cast<std::uint8_t>(t);
                rightCount += !less(pivot, a[right - t]);
            }
        }
        const int pairs = std::min(leftCount - leftNext, rightCount - rightNext);
        for (int k = 0; k < pairs; ++k) {
            std::swap(a[left + leftStops[leftNext + k]], a[right - rightStops[rightNext + k]]);
        }
        leftNext += pairs;
        rightNext += pairs;
        if (leftNext == leftCount) left += kBlock;
        if (rightNext == rightCount) right -= kBlock;
    }
    // Resume entry by entry where the scans stand: at their next unused stop, or at the
    // first entry they have not looked at.
    std::ptrdiff_t i = leftNext < leftCount ? left + leftStops[leftNext] : left;
    std::ptrdiff_t j = rightNext < rightCount ? right - rightStops[rightNext] : right;
    while (i <= j) {
        while (less(a[i], pivot) && i < hi) ++i;
        while (less(pivot, a[j]) && j > lo) --j;
        if (i > j) break;
        if (i < j) std::swap(a[i], a[j]);
        ++i;
        --j;
    }
    iOut = i;
    jOut = j;
}

// Whether every entry of a[lo..hi] is the same as far as the result can show (the
// order's Same, say, for entries of identical bytes): sorting them further would
// only move them among themselves.
template <class E, class Less>
bool AllSame(const E* a, std::ptrdiff_t lo, std::ptrdiff_t hi, const Less& less) {
    if (!less.Same(a[lo], a[hi]) || !less.Same(a[lo], a[lo + (hi - lo) / 2])) return false;
    for (std::ptrdiff_t k = lo + 1; k < hi; ++k) {
        if (!less.Same(a[lo], a[k])) return false;
    }
    return true;
}

// The two ranges a step leaves are disjoint, so the order in which they are sorted does
// not matter: the smaller one first, by recursion, keeps the depth within log2(n).
template <class E, class Less>
void QuickSort(E* a, std::ptrdiff_t lo, std::ptrdiff_t hi, const Less& less) {
    while (lo < hi) {
        if (AllSame(a, lo, hi, less)) return;
        std::ptrdiff_t i, j;
        Partition(a, lo, hi, less, i, j);
        const bool left = lo < j;
        const bool right = i < hi;
        if (left && right) {
            if (j - lo < hi - i) {
                QuickSort(a, lo, j, less);
                lo = i;
            } else {
                QuickSort(a, i, hi, less);
                hi = j;
            }
        } else if (left) {
            hi = j;
        } else if (right) {
            lo = i;
        } else {
            return;
        }
    }
}

// Ranges this large are worth handing to another thread.
constexpr std::ptrdiff_t kParallelRange = 1 << 15;

// The same sort with the large ranges shared among threads through one stack.
template <class E, class Less>
void ParallelQuickSort(E* a, std::ptrdiff_t hi, const Less& less, unsigned threads) {
    struct Range {
        std::ptrdiff_t lo, hi;
    };
    std::mutex lock;
    std::condition_variable wake;
    std::vector<Range> ranges{{0, hi}};
    // Only ranges of kParallelRange entries or more are pushed, so this bounds the stack
    // and push never reallocates (nor throws) while the threads run.
    ranges.reserve(static_cast<std::size_t>(hi / kParallelRange) * 2 + 16);
    std::size_t unfinished = 1;

    auto push = [&](std::ptrdiff_t lo, std::ptrdiff_t hi) {
        {
            std::lock_guard<std::mutex> hold(lock);
            ranges.push_back({lo, hi});
            ++unfinished;
        }
        wake.notify_one();
    };
    auto sortRange = [&](std::ptrdiff_t lo, std::ptrdiff_t hi) {
        while (hi - lo >= kParallelRange) {
            if (AllSame(a, lo, hi, less)) return;
            std::ptrdiff_t i, j;
            Partition(a, lo, hi, less, i, j);
            // Hand the smaller side on, go on with the larger.
            if (j - lo < hi - i) {
                if (lo < j) push(lo, j);
                lo = i;
            } else {
                if (i < hi) push(i, hi);
                hi = j;
            }
        }
        if (lo < hi) QuickSort(a, lo, hi, less);
    };
    ParallelFor(threads, threads, [&](std::size_t) {
        for (;;) {
            Range range;
            {
                std::unique_lock<std::mutex> hold(lock);
                wake.wait(hold, [&] { return !ranges.empty() || unfinished == 0; });
                if (ranges.empty()) return;
                range = ranges.back();
                ranges.pop_back();
            }
            sortRange(range.lo, range.hi);
            std::lock_guard<std::mutex> hold(lock);
            if (--unfinished == 0) wake.notify_all();
        }
    });
}

// Sorts a[0..count-1], on up to `threads` threads when the list is long.
template <class E, class Less>
void SortRange(E* a, std::size_t count, const Less& less, unsigned threads) {
    if (count == 0) return;
    const auto last = static_cast<std::ptrdiff_t>(count) - 1;
    if (threads > 1 && last >= kParallelRange * 2) {
        ParallelQuickSort(a, last, less, threads);
    } else {
        QuickSort(a, 0, last, less);
    }
}
