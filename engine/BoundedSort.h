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
#include <utility>
#include <vector>

#include "engine/Simd.h"

// The ranks of a range, by position, in blocks of 64; above them a tree of the blocks'
// least and greatest rank (node 1 the root, block b at leaves + b).
struct RankSpan {
    std::uint32_t least, greatest;  // side by side: an update reads both of two children
};
struct RankBlocks {
    static constexpr std::size_t kShift = 5;
    static constexpr std::size_t kBlock = std::size_t{1} << kShift;
    static constexpr std::size_t kNone = SIZE_MAX;
    std::vector<std::uint32_t> rank;  // padded to whole blocks; the range has `count`
    std::size_t count = 0;
    std::size_t leaves = 1;
    std::vector<RankSpan> node;
};

inline void UpdateBlock(RankBlocks& t, std::size_t b) {
    const std::size_t from = b << RankBlocks::kShift;
    const std::size_t to = std::min(t.count, from + RankBlocks::kBlock);
    std::uint32_t low = UINT32_MAX, high = 0;
    for (std::size_t x = from; x < to; ++x) {
        low = std::min(low, t.rank[x]);
        high = std::max(high, t.rank[x]);
    }
    std::size_t v = t.leaves + b;
    t.node[v] = RankSpan{low, high};
    for (v >>= 1; v >= 1; v >>= 1) {
        const RankSpan left = t.node[2 * v], right = t.node[2 * v + 1];
        const RankSpan both{std::min(left.least, right.least), std::max(left.greatest, right.greatest)};
        if (t.node[v].least == both.least && t.node[v].greatest == both.greatest) break;
        t.node[v] = both;
    }
}

// Takes the ranks over; false when there is no memory for the tree.
inline bool BuildRankBlocks(RankBlocks& t, std::vector<std::uint32_t>&& rank) {
    t.rank = std::move(rank);
    t.count = t.rank.size();
    const std::size_t blocks = (t.count + RankBlocks::kBlock - 1) >> RankBlocks::kShift;
    while (t.leaves < blocks) t.leaves *= 2;
    try {
        t.rank.resize(blocks << RankBlocks::kShift);
        // Blocks past the end never stop a scan: queries stay within the range.
        t.node.assign(2 * t.leaves, RankSpan{UINT32_MAX, 0});
    } catch (...) {
        return false;
    }
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t from = b << RankBlocks::kShift;
        const std::size_t to = std::min(t.count, from + RankBlocks::kBlock);
        const auto [low, high] = std::minmax_element(t.rank.begin() + from, t.rank.begin() + to);
        t.node[t.leaves + b] = RankSpan{*low, *high};
    }
    for (std::size_t v = t.leaves - 1; v >= 1; --v) {
        t.node[v] = RankSpan{std::min(t.node[2 * v].least, t.node[2 * v + 1].least),
                             std::max(t.node[2 * v].greatest, t.node[2 * v + 1].greatest)};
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
        while (v < t.leaves) v = t.node[2 * v].greatest >= p ? 2 * v : 2 * v + 1;
        return v - t.leaves;
    };
    std::size_t l = b0 + t.leaves, r = b1 + t.leaves + 1;
    std::size_t rightNodes[64];
    int rights = 0;
    for (; l < r; l >>= 1, r >>= 1) {
        if (l & 1) {
            if (t.node[l].greatest >= p) return descend(l);
            ++l;
        }
        if (r & 1) rightNodes[rights++] = --r;
    }
    while (rights > 0) {
        const std::size_t v = rightNodes[--rights];
        if (t.node[v].greatest >= p) return descend(v);
    }
    return RankBlocks::kNone;
}

// The last block of b0..b1 holding a rank of at most p, or kNone.
inline std::size_t LastBlockAtMost(const RankBlocks& t, std::size_t b0, std::size_t b1, std::uint32_t p) {
    auto descend = [&](std::size_t v) {
        while (v < t.leaves) v = t.node[2 * v + 1].least <= p ? 2 * v + 1 : 2 * v;
        return v - t.leaves;
    };
    std::size_t l = b0 + t.leaves, r = b1 + t.leaves + 1;
    std::size_t leftNodes[64];
    int lefts = 0;
    for (; l < r; l >>= 1, r >>= 1) {
        if (r & 1) {
            --r;
            if (t.node[r].least <= p) return descend(r);
        }
        if (l & 1) leftNodes[lefts++] = l++;
    }
    while (lefts > 0) {
        const std::size_t v = leftNodes[--lefts];
        if (t.node[v].least <= p) return descend(v);
    }
    return RankBlocks::kNone;
}

// Bit k set where rank k of block b is at least p (kAtLeast) or at most p (otherwise).
template <bool kAtLeast>
std::uint64_t BlockMask(const RankBlocks& t, std::size_t b, std::uint32_t p) {
    static_assert(RankBlocks::kBlock <= 64, "one bit of a 64-bit mask per rank");
    const std::uint32_t* r = t.rank.data() + (b << RankBlocks::kShift);
    std::uint64_t mask = 0;
#ifdef GLOSSMILL_SSE2
    // Unsigned order through signed compares, the top bit flipped on both sides.
    const __m128i flip = _mm_set1_epi32(INT32_MIN);
    const __m128i pivot = _mm_xor_si128(_mm_set1_epi32(static_cast<int>(p)), flip);
    for (std::size_t k = 0; k < RankBlocks::kBlock / 4; ++k) {
        const __m128i x = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r) + k), flip);
        // Not below the pivot, or not above it.
        const __m128i passed = kAtLeast ? _mm_cmpgt_epi32(pivot, x) : _mm_cmpgt_epi32(x, pivot);
        mask |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(passed))) << (4 * k);
    }
    return ~mask;
#else
    for (std::size_t k = 0; k < RankBlocks::kBlock; ++k) {
        mask |= static_cast<std::uint64_t>(kAtLeast ? r[k] >= p : r[k] <= p) << k;
    }
    return mask;
#endif
}

// Bits from..to of a block, 0 <= from <= to < 64.
inline std::uint64_t Bits(std::size_t from, std::size_t to) {
    return (~std::uint64_t{0} << from) & (~std::uint64_t{0} >> (63 - to));
}

// The first position of from..to with a rank of at least p, or kNone.
inline std::size_t FirstAtLeast(const RankBlocks& t, std::size_t from, std::size_t to, std::uint32_t p) {
    constexpr std::size_t kLow = RankBlocks::kBlock - 1;
    const std::size_t b = from >> RankBlocks::kShift, last = to >> RankBlocks::kShift;
    std::uint64_t mask = BlockMask<true>(t, b, p) & Bits(from & kLow, b == last ? to & kLow : kLow);
    if (mask != 0) return (b << RankBlocks::kShift) + LowestBit(mask);
    if (b == last) return RankBlocks::kNone;
    const std::size_t found = FirstBlockAtLeast(t, b + 1, last, p);
    if (found == RankBlocks::kNone) return found;
    mask = BlockMask<true>(t, found, p) & Bits(0, found == last ? to & kLow : kLow);
    // Empty when the block's rank lies past `to`.
    return mask != 0 ? (found << RankBlocks::kShift) + LowestBit(mask) : RankBlocks::kNone;
}

// The last position of from..to with a rank of at most p, or kNone.
inline std::size_t LastAtMost(const RankBlocks& t, std::size_t from, std::size_t to, std::uint32_t p) {
    constexpr std::size_t kLow = RankBlocks::kBlock - 1;
    const std::size_t first = from >> RankBlocks::kShift, b = to >> RankBlocks::kShift;
    std::uint64_t mask = BlockMask<false>(t, b, p) & Bits(b == first ? from & kLow : 0, to & kLow);
    if (mask != 0) return (b << RankBlocks::kShift) + HighestBit(mask);
    if (b == first) return RankBlocks::kNone;
    const std::size_t found = LastBlockAtMost(t, first, b - 1, p);
    if (found == RankBlocks::kNone) return found;
    mask = BlockMask<false>(t, found, p) & Bits(found == first ? from & kLow : 0, kLow);
    // Empty when the block's rank lies before `from`.
    return mask != 0 ? (found << RankBlocks::kShift) + HighestBit(mask) : RankBlocks::kNone;
}

// Positions of a[0..n-1] in the order of their key prefixes (Less::PrefixOf, which the
// order compares first), by eight passes of a radix sort: a range that defeats middle
// pivots may well defeat std::sort's too, which is then slower by half.
template <class E, class Less>
std::vector<std::uint32_t> ByPrefix(const E* a, std::size_t n, const Less& less) {
    struct Keyed {
        std::uint64_t prefix;
        std::uint32_t at;
    };
    std::vector<Keyed> from(n), to(n);
    std::vector<std::size_t> counts(8 * 256, 0);
    for (std::size_t x = 0; x < n; ++x) {
        const std::uint64_t prefix = Less::PrefixOf(a[x]);
        from[x] = Keyed{prefix, static_cast<std::uint32_t>(x)};
        for (int d = 0; d < 8; ++d) ++counts[d * 256 + ((prefix >> (8 * d)) & 255)];
    }
    for (int d = 0; d < 8; ++d) {
        std::size_t* count = counts.data() + d * 256;
        if (*std::max_element(count, count + 256) == n) continue;  // one byte value for all
        std::size_t sum = 0;
        for (int b = 0; b < 256; ++b) sum += std::exchange(count[b], sum);
        for (const Keyed& k : from) to[count[(k.prefix >> (8 * d)) & 255]++] = k;
        from.swap(to);
    }
    std::vector<Keyed>().swap(to);
    std::vector<std::uint32_t> order(n);
    for (std::size_t k = 0; k < n; ++k) order[k] = from[k].at;
    // Entries of one prefix in the order's own terms.
    for (std::size_t s = 0, e; s < n; s = e) {
        for (e = s + 1; e < n && from[e].prefix == from[s].prefix;) ++e;
        if (e - s > 1) {
            std::sort(order.begin() + s, order.begin() + e,
                      [&](std::uint32_t x, std::uint32_t y) { return less(a[x], a[y]); });
        }
    }
    return order;
}

// Ranks of a[0..n-1] by `less`: the order's own where it has them, else counted out of
// the positions in order. Empty when there is no memory for them.
template <class E, class Less>
std::vector<std::uint32_t> RanksOf(const E* a, std::size_t n, const Less& less) {
    std::vector<std::uint32_t> rank;
    try {
        rank.resize(n);
        if constexpr (requires { Less::RankOf(a[0]); }) {
            for (std::size_t x = 0; x < n; ++x) rank[x] = Less::RankOf(a[x]);
        } else {
            std::vector<std::uint32_t> order;
            if constexpr (requires { Less::PrefixOf(a[0]); }) {
                order = ByPrefix(a, n, less);
            } else {
                order.resize(n);
                std::iota(order.begin(), order.end(), 0u);
                std::sort(order.begin(), order.end(),
                          [&](std::uint32_t x, std::uint32_t y) { return less(a[x], a[y]); });
            }
            std::uint32_t r = 0;
            for (std::size_t k = 0; k < n; ++k) {
                if (k > 0 && less(a[order[k - 1]], a[order[k]])) ++r;
                rank[order[k]] = r;
            }
        }
    } catch (...) {
        rank.clear();
    }
    return rank;
}

// The quicksort's step after a partition of [lo, hi] into [lo, j] and [i, hi], for the
// plain loop and its simulation alike: the smaller side sorted by sortSide(from, to),
// which keeps the recursion within log2(n), and [lo, hi] narrowed to the larger. False
// when neither side is left to sort.
template <class SortSide>
bool SortSmallerSide(std::ptrdiff_t& lo, std::ptrdiff_t& hi, std::ptrdiff_t i, std::ptrdiff_t j,
                     const SortSide& sortSide) {
    const bool left = lo < j, right = i < hi;
    if (left && right) {
        if (j - lo < hi - i) {
            sortSide(lo, j);
            lo = i;
        } else {
            sortSide(i, hi);
            hi = j;
        }
    } else if (left) {
        hi = j;
    } else if (right) {
        lo = i;
    } else {
        return false;
    }
    return true;
}

// Sorts a[lo..hi] exactly as the plain quicksort would, its scans answered by the tree t
// over the ranks of a[base..].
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
        if (!SortSmallerSide(lo, hi, i, j, [&](std::ptrdiff_t from, std::ptrdiff_t to) {
                SimulateQuickSort(a, base, from, to, t);
            }))
            return;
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
