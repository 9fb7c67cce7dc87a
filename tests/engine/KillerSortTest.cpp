// Lists built against the middle pivot, and the bounded way that sorts them: the same
// order as the literal quicksort, without its quadratic time. Each test checks through
// the engine's counts which way the ranges went.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/KillerLists.h"
#include "tests/support/TextDiff.h"
#include "engine/BoundedSort.h"
#include "engine/Sort.h"
#include "engine/TestHooks.h"
#include "tests/engine/ReferenceEngine.h"
#include "tests/engine/Rounds.h"

namespace {

const CaseMap& kCp = Windows1252CaseMap();
const CaseMap& kReferenceCp = ReferenceCaseMap(1252);

unsigned Seen(const std::atomic<unsigned>& counter) { return counter.load(); }

// The tree's answers against a scan entry by entry, with swaps between the queries.
TEST(RankBlocks, QueriesMatchAPlainScan) {
    std::mt19937 rng(11);
    for (std::size_t n : {1u, 2u, 31u, 32u, 33u, 100u, 1000u}) {
        SCOPED_TRACE(n);
        std::vector<std::uint32_t> rank(n);
        for (auto& r : rank) r = rng() % 20;
        std::vector<std::uint32_t> plain = rank;
        RankBlocks t;
        ASSERT_TRUE(BuildRankBlocks(t, std::move(rank)));
        for (int round = 0; round < 3000; ++round) {
            std::size_t from = rng() % n, to = rng() % n;
            if (from > to) std::swap(from, to);
            const std::uint32_t p = rng() % 21;
            std::size_t first = RankBlocks::kNone, last = RankBlocks::kNone;
            for (std::size_t x = from; x <= to; ++x) {
                if (plain[x] >= p && first == RankBlocks::kNone) first = x;
                if (plain[x] <= p) last = x;
            }
            ASSERT_EQ(FirstAtLeast(t, from, to, p), first) << from << ".." << to << " p " << p;
            ASSERT_EQ(LastAtMost(t, from, to, p), last) << from << ".." << to << " p " << p;
            const std::size_t x = rng() % n, y = rng() % n;
            std::swap(plain[x], plain[y]);
            SwapRanks(t, x, y);
        }
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), t.rank.begin()));
    }
}

struct KillerCase {
    const char* name;
    KillerKind kind;
};
const KillerCase kKillers[] = {
    {"killer", KillerKind::Killer},
    {"killer with ties of case", KillerKind::KillerTies},
    {"sorted then reversed", KillerKind::SortedReversed},
    {"organ pipe", KillerKind::OrganPipe},
};

// The plain loop on a killer makes one partition per entry, each scanning about half of
// what is left: its comparisons are about n^2 / 4.
TEST(KillerLists, DriveThePlainLoopQuadratic) {
    constexpr std::size_t kCount = 2000;
    for (const KillerCase& c : {kKillers[0], kKillers[1]}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> entries;
        ForEachKillerEntry(c.kind, kCount, [&](std::string_view e) { entries.emplace_back(e); });
        std::vector<std::string> keys = entries;
        for (std::string& k : keys) std::transform(k.begin(), k.end(), k.begin(), [](char b) {
            return static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b);
        });
        std::uint64_t comparisons = 0;
        auto before = [&](const std::string& a, const std::string& b) { return ++comparisons, a < b; };
        // The quicksort of the rules, counting its comparisons.
        auto sort = [&](auto& self, long lo, long hi) -> void {
            long i = lo, j = hi;
            const std::string pivot = keys[lo + (hi - lo) / 2];
            while (i <= j) {
                while (before(keys[i], pivot) && i < hi) ++i;
                while (before(pivot, keys[j]) && j > lo) --j;
                if (i > j) break;
                if (i < j) std::swap(keys[i], keys[j]);
                ++i;
                --j;
            }
            if (lo < j) self(self, lo, j);
            if (i < hi) self(self, i, hi);
        };
        sort(sort, 0, static_cast<long>(kCount) - 1);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
        EXPECT_GT(comparisons, std::uint64_t{kCount} * kCount / 5);
        // The ties: half the keys spelled twice, once small and once in capitals.
        std::sort(keys.begin(), keys.end());
        const auto distinct = std::unique(keys.begin(), keys.end()) - keys.begin();
        EXPECT_EQ(static_cast<std::size_t>(distinct), c.kind == KillerKind::Killer ? kCount : kCount / 2 + 1);
    }
}

// Every killer against the literal sort, byte for byte, on the ranked way and the way of
// key prefixes, on one thread and on several, with case ignored and respected.
TEST(KillerLists, SortAndUniqueMatchTheLiteralQuicksort) {
    constexpr std::size_t kCount = 12'000;
    const EngineSizes keyed{std::size_t{1} << 20, std::size_t{1} << 16, 1024, SIZE_MAX};
    const EngineSizes ranked{std::size_t{1} << 20, std::size_t{1} << 16, 1024, 0};
    for (const KillerCase& c : kKillers) {
        SCOPED_TRACE(c.name);
        const std::string words = KillerText(c.kind, kCount, "\r\n");
        for (int cs = 0; cs < 2; ++cs) {
            SCOPED_TRACE(cs);
            const std::string sorted = ReferenceSortWords(words, cs);
            const std::string unique = ReferenceUniqueWords(words, cs, kReferenceCp);
            for (const EngineSizes& sizes : {keyed, ranked}) {
                const bool isRanked = sizes.rankFrom == 0;
                for (unsigned threads : {1u, 4u}) {
                    SCOPED_TRACE(testing::Message() << (isRanked ? "ranked" : "keyed") << ", " << threads << " threads");
                    ResetCounts();
                    const EngineContext context{kCp, threads, sizes};
                    EXPECT_SAME_TEXT(SortWords(words, cs, context), sorted);
                    EXPECT_SAME_TEXT(UniqueWords(words, cs, context), unique);
                    EXPECT_EQ(Seen(Counts().rankedSorts), isRanked ? 2u : 0u);
                    // Ranks with case respected are counted out, never quicksorted; the
                    // ties killer's spellings differ in their bytes then, and it is none.
                    const bool bad = !(isRanked && cs) && !(cs && c.kind == KillerKind::KillerTies);
                    EXPECT_EQ(Seen(Counts().boundedRanges) > 0, bad && !cs);
                    EXPECT_EQ(Seen(Counts().tieFreeRanges) > 0, bad && cs);
                }
            }
        }
    }
}

// A quarter of a million entries of each killer (the plain loop: minutes). Their
// equal keys are equal bytes in both cases (the ties killer aside, which is left out),
// so any sort of them is the quicksort's text.
TEST(KillerLists, LongKillersSortWithoutTheQuadraticLoop) {
    constexpr std::size_t kCount = 250'000;
    for (const KillerCase& c : {kKillers[0], kKillers[2], kKillers[3]}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> entries;
        ForEachKillerEntry(c.kind, kCount, [&](std::string_view e) { entries.emplace_back(e); });
        const std::string words = KillerText(c.kind, kCount, "\r\n");
        std::sort(entries.begin(), entries.end());
        std::string sorted;
        for (const std::string& e : entries) (sorted += e) += "\r\n";
        sorted.resize(sorted.size() - 2);
        entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
        std::string unique;
        for (const std::string& e : entries) (unique += e) += "\r\n";
        unique.resize(unique.size() - 2);
        for (int cs = 0; cs < 2; ++cs) {
            SCOPED_TRACE(cs);
            ResetCounts();
            const EngineContext context{kCp, cs ? 1u : 2u};
            EXPECT_SAME_TEXT(SortWords(words, cs, context), sorted);
            EXPECT_SAME_TEXT(UniqueWords(words, cs, context), unique);
            EXPECT_GT(Seen(cs ? Counts().tieFreeRanges : Counts().boundedRanges), 0u);
        }
    }
}

std::string RandomTies(std::mt19937& rng, std::size_t count) {
    static const std::vector<std::string> words = {
        "foo", "Foo", "FOO", "fOo", "", "a", "A", "b", "B", "\xE9t\xE9", "\xC9t\xE9", "x_1", "X_1",
        "abcdefghi", "ABCDEFGHI", "abcdefghI", "zz", "ZZ", "zZ"};
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) text += "\r\n";
        text += words[rng() % words.size()];
    }
    return text;
}

// The bounded way from the top or after one or two partitions, on lists full of ties of
// case, against the literal sort: ranked and keyed, on one thread and on several.
TEST(BoundedWay, MatchesTheLiteralQuicksortOnGeneratedLists) {
    std::mt19937 rng(12);
    ResetCounts();
    for (int round = 0; round < Rounds(1500); ++round) {
        const std::size_t depth = 1 + round % 3;
        const EngineSizes keyed{64, 4, 4, SIZE_MAX, depth};
        const EngineSizes ranked{64, 4, 4, 0, depth};
        const std::string words = RandomTies(rng, 1 + rng() % (round % 10 == 0 ? 600 : 60));
        SCOPED_TRACE(testing::PrintToString(words));
        const std::string sorted = ReferenceSortWords(words, 0);
        const std::string unique = ReferenceUniqueWords(words, 0, kReferenceCp);
        for (const EngineSizes& sizes : {keyed, ranked}) {
            const EngineContext context{kCp, round % 3 == 0 ? 3u : 1u, sizes};
            ASSERT_SAME_TEXT(SortWords(words, 0, context), sorted);
            ASSERT_SAME_TEXT(UniqueWords(words, 0, context), unique);
        }
        ASSERT_SAME_TEXT(SortWords(words, 1, EngineContext{kCp, 1, keyed}), ReferenceSortWords(words, 1));
    }
    EXPECT_GT(Seen(Counts().boundedRanges), unsigned(Rounds(1000)));
    EXPECT_GT(Seen(Counts().tieFreeRanges), unsigned(Rounds(1000)));
    EXPECT_GT(Seen(Counts().threadedSorts), 0u);
}

}  // namespace
