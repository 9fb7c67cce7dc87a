#pragma once
// The program's quicksort step for step, in O(n log^2 n) on any input: for the ranges where
// its plain loop goes quadratic. Internal to the engine.
//
// A partition with k swaps leaves at least k entries on each side, so the swaps of the
// whole sort add up to O(n log n); only the scans between them can take longer. Each scan
// looks for the first entry that stops it, and with the keys as ranks (equal keys, equal
// ranks) a tree of the least and greatest rank of each block finds that entry in
// O(log n): the same stops, the same swaps and the same ranges as the plain loop.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

// The ranks of a range, by position, in blocks of 32; above them a tree of the blocks'
// least and greatest rank (node 1 the root, block b at leaves + b).
struct RankBlocks {
    static constexpr std::size_t kShift = 5;
    static constexpr std::size_t kBlock = std::size_t{1} << kShift;
    static constexpr std::size_t kNone = SIZE_MAX;
    std::vector<std::uint32_t> rank;
    std::size_t leaves = 1;
    std::vector<std::uint32_t> least, greatest;
};

inline void UpdateBlock(RankBlocks& t, std::size_t b) {
    const std::size_t from = b << RankBlocks::kShift;
    const std::size_t to = std::min(t.rank.size(), from + RankBlocks::kBlock);
    std::uint32_t low = UINT32_MAX, high = 0;
    for (std::size_t x = from; x < to; ++x) {
        low = std::min(low, t.rank[x]);
        high = std::max(high, t.rank[x]);
    }
    std::size_t v = t.leaves + b;
    t.least[v] = low;
    t.greatest[v] = high;
    for (v >>= 1; v >= 1; v >>= 1) {
        low = std::min(t.least[2 * v], t.least[2 * v + 1]);
        high = std::max(t.greatest[2 * v], t.greatest[2 * v + 1]);
        if (t.least[v] == low && t.greatest[v] == high) break;
        t.least[v] = low;
        t.greatest[v] = high;
    }
}

// Takes the ranks over; false when there is no memory for the tree.
inline bool BuildRankBlocks(RankBlocks& t, std::vector<std::uint32_t>&& rank) {
    t.rank = std::move(rank);
    const std::size_t blocks = (t.rank.size() + RankBlocks::kBlock - 1) >> RankBlocks::kShift;
    while (t.leaves < blocks) t.leaves *= 2;
    try {
        // Blocks past the end never stop a scan: queries stay within the range.
        t.least.assign(2 * t.leaves, UINT32_MAX);
        t.greatest.assign(2 * t.leaves, 0);
    } catch (...) {
        return false;
    }
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t from = b << RankBlocks::kShift;
        const std::size_t to = std::min(t.rank.size(), from + RankBlocks::kBlock);
        const auto [low, high] = std::minmax_element(t.rank.begin() + from, t.rank.begin() + to);
        t.least[t.leaves + b] = *low;
        t.greatest[t.leaves + b] = *high;
    }
    for (std::size_t v = t.leaves - 1; v >= 1; --v) {
        t.least[v] = std::min(t.least[2 * v], t.least[2 * v + 1]);
        t.greatest[v] = std::max(t.greatest[2 * v], t.greatest[2 * v + 1]);
    }
    return true;
}

inline void SwapRanks(RankBlocks& t, std::size_t x, std::size_t y) {
    std::swap(t.rank[x], t.rank[y]);
    // A swap within a block leaves its least and greatest rank as they were.
    if ((x >> RankBlocks::kShift) == (y >> RankBlocks::kShift)) return;
    UpdateBlock(t, x >> RankBlocks::kShift);
    UpdateBlock(t, y >> RankBlocks::kShift);
}

// The first block of b0..b1 holding a rank of at least p, or kNone.
inline std::size_t FirstBlockAtLeast(const RankBlocks& t, std::size_t b0, std::size_t b1, std::uint32_t p) {
    auto descend = [&](std::size_t v) {
        while (v < t.leaves) v = t.greatest[2 * v] >= p ? 2 * v : 2 * v + 1;
        return v - t.leaves;
    };
    std::size_t l = b0 + t.leaves, r = b1 + t.leaves + 1;
    std::size_t rightNodes[64];
    int rights = 0;
    for (; l < r; l >>= 1, r >>= 1) {
        if (l & 1) {
            if (t.greatest[l] >= p) return descend(l);
            ++l;
        }
        if (r & 1) rightNodes[rights++] = --r;
    }
    while (rights > 0) {
        const std::size_t v = rightNodes[--rights];
        if (t.greatest[v] >= p) return descend(v);
    }
    return RankBlocks::kNone;
}

// The last block of b0..b1 holding a rank of at most p, or kNone.
inline std::size_t LastBlockAtMost(const RankBlocks& t, std::size_t b0, std::size_t b1, std::uint32_t p) {
    auto descend = [&](std::size_t v) {
        while (v < t.leaves) v = t.least[2 * v + 1] <= p ? 2 * v + 1 : 2 * v;
        return v - t.leaves;
    };
    std::size_t l = b0 + t.leaves, r = b1 + t.leaves + 1;
    std::size_t leftNodes[64];
    int lefts = 0;
    for (; l < r; l >>= 1, r >>= 1) {
        if (r & 1) {
            --r;
            if (t.least[r] <= p) return descend(r);
        }
        if (l & 1) leftNodes[lefts++] = l++;
    }
    while (lefts > 0) {
        const std::size_t v = leftNodes[--lefts];
        if (t.least[v] <= p) return descend(v);
    }
    return RankBlocks::kNone;
}

// The first position of from..to with a rank of at least p, or kNone. Short scans, the
// common case, end in the first block.
inline std::size_t FirstAtLeast(const RankBlocks& t, std::size_t from, std::size_t to, std::uint32_t p) {
    const std::size_t firstEnd = std::min(to, from | (RankBlocks::kBlock - 1));
    for (std::size_t x = from; x <= firstEnd; ++x) {
        if (t.rank[x] >= p) return x;
    }
    if (firstEnd == to) return RankBlocks::kNone;
    const std::size_t b = FirstBlockAtLeast(t, (from >> RankBlocks::kShift) + 1, to >> RankBlocks::kShift, p);
    if (b == RankBlocks::kNone) return b;
    const std::size_t end = std::min(to, (b << RankBlocks::kShift) | (RankBlocks::kBlock - 1));
    for (std::size_t x = b << RankBlocks::kShift; x <= end; ++x) {
        if (t.rank[x] >= p) return x;
    }
    return RankBlocks::kNone;  // the block's rank lies past `to`
}

// The last position of from..to with a rank of at most p, or kNone.
inline std::size_t LastAtMost(const RankBlocks& t, std::size_t from, std::size_t to, std::uint32_t p) {
    const std::size_t lastStart = std::max(from, to & ~(RankBlocks::kBlock - 1));
    for (std::size_t x = to + 1; x-- > lastStart;) {
        if (t.rank[x] <= p) return x;
    }
    if (lastStart == from) return RankBlocks::kNone;
    const std::size_t b = LastBlockAtMost(t, from >> RankBlocks::kShift, (to >> RankBlocks::kShift) - 1, p);
    if (b == RankBlocks::kNone) return b;
    const std::size_t start = std::max(from, b << RankBlocks::kShift);
    for (std::size_t x = ((b << RankBlocks::kShift) | (RankBlocks::kBlock - 1)) + 1; x-- > start;) {
        if (t.rank[x] <= p) return x;
    }
    return RankBlocks::kNone;  // the block's rank lies before `from`
}

// Ranks of a[0..n-1] by `less`: the order's own where it has them, else counted out of a
// sorted copy of the positions. Empty when there is no memory for them.
template <class E, class Less>
std::vector<std::uint32_t> RanksOf(const E* a, std::size_t n, const Less& less) {
    std::vector<std::uint32_t> rank;
    try {
        rank.resize(n);
        if constexpr (requires { Less::RankOf(a[0]); }) {
            for (std::size_t x = 0; x < n; ++x) rank[x] = Less::RankOf(a[x]);
        } else {
            // Copies of the entries with their positions, shuffled first: the range is one
            // that defeats middle pivots, and std::sort's are near the middle too.
            struct Placed {
                E entry;
                std::uint32_t at;
            };
            std::vector<Placed> order(n);
            for (std::size_t x = 0; x < n; ++x) order[x] = Placed{a[x], static_cast<std::uint32_t>(x)};
            std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
            for (std::size_t k = n; k > 1; --k) {
                seed ^= seed << 13;
                seed ^= seed >> 7;
                seed ^= seed << 17;
                std::swap(order[k - 1], order[seed % k]);
            }
            std::sort(order.begin(), order.end(),
                      [&](const Placed& x, const Placed& y) { return less(x.entry, y.entry); });
            std::uint32_t r = 0;
            for (std::size_t k = 0; k < n; ++k) {
                if (k > 0 && less(order[k - 1].entry, order[k].entry)) ++r;
                rank[order[k].at] = r;
            }
        }
    } catch (...) {
        rank.clear();
    }
    return rank;
}

// Sorts a[lo..hi] exactly as the plain quicksort would, its scans answered by the tree t
// over the ranks of a[base..]. The smaller range first keeps the recursion within log2(n).
template <class E>
void SimulateQuickSort(E* a, std::ptrdiff_t base, std::ptrdiff_t lo, std::ptrdiff_t hi, RankBlocks& t) {
    constexpr std::size_t kNone = RankBlocks::kNone;
    while (lo < hi) {
        const std::uint32_t pivot = t.rank[lo + (hi - lo) / 2 - base];
        std::ptrdiff_t i = lo, j = hi;
        while (i <= j) {
            // While a[i] comes before the pivot and i < hi: i moves on.
            if (i < hi) {
                const std::size_t x = FirstAtLeast(t, i - base, hi - 1 - base, pivot);
                i = x == kNone ? hi : static_cast<std::ptrdiff_t>(x) + base;
            }
            // While the pivot comes before a[j] and j > lo: j moves back.
            if (j > lo) {
                const std::size_t x = LastAtMost(t, lo + 1 - base, j - base, pivot);
                j = x == kNone ? lo : static_cast<std::ptrdiff_t>(x) + base;
            }
            if (i > j) break;
            if (i < j) {
                std::swap(a[i], a[j]);
                SwapRanks(t, i - base, j - base);
            }
            ++i;
            --j;
        }
        const bool left = lo < j, right = i < hi;
        if (left && right) {
            if (j - lo < hi - i) {
                SimulateQuickSort(a, base, lo, j, t);
                lo = i;
            } else {
                SimulateQuickSort(a, base, i, hi, t);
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

// False, with a[lo..hi] untouched, when there is no memory for the ranks and the tree.
template <class E, class Less>
bool BoundedQuickSort(E* a, std::ptrdiff_t lo, std::ptrdiff_t hi, const Less& less) {
    const auto n = static_cast<std::size_t>(hi - lo + 1);
    if (n > UINT32_MAX) return false;
    std::vector<std::uint32_t> rank = RanksOf(a + lo, n, less);
    if (rank.size() != n) return false;
    RankBlocks t;
    if (!BuildRankBlocks(t, std::move(rank))) return false;
    SimulateQuickSort(a, lo, lo, hi, t);
    return true;
}
