#include "engine/Sort.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/LineScan.h"
#include "engine/Parallel.h"

namespace {

// The sort key folds only a-z; the code page's own mappings play no part in the order.
struct FoldTable {
    unsigned char map[256];
    constexpr FoldTable() : map() {
        for (int b = 0; b < 256; ++b) map[b] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - 32 : b);
    }
};
constexpr FoldTable kFold;

// An entry is moved as these 16 bytes, never its text. `prefix` holds the first eight
// bytes of the sort key, big-endian and zero-padded, so most comparisons end there.
struct Entry {
    std::uint64_t prefix;
    std::uint32_t offset;
    std::uint32_t length;
};
// Texts of 4 GiB and more need wider offsets; such entries take 24 bytes.
struct WideEntry {
    std::uint64_t prefix;
    std::uint64_t offset;
    std::uint64_t length;
};

std::uint64_t LoadBigEndian(const unsigned char* p) {
    std::uint64_t x = 0;
    for (int i = 0; i < 8; ++i) x = x << 8 | p[i];
    return x;
}

template <bool kCaseSensitive>
std::uint64_t KeyPrefix(const unsigned char* p, std::size_t length, bool canReadEight) {
    std::uint64_t x;
    if (length >= 8 || canReadEight) {
        std::uint64_t raw;
        std::memcpy(&raw, p, 8);
        if constexpr (!kCaseSensitive) {
            // a-z to A-Z in all eight bytes at once: a byte is a lower-case letter when
            // its low seven bits lie in 0x61..0x7A and its top bit is clear.
            const std::uint64_t low7 = raw & 0x7F7F7F7F7F7F7F7FULL;
            const std::uint64_t atLeastA = low7 + 0x1F1F1F1F1F1F1F1FULL;
            const std::uint64_t pastZ = low7 + 0x0505050505050505ULL;
            const std::uint64_t lower = atLeastA & ~pastZ & ~raw & 0x8080808080808080ULL;
            raw -= lower >> 2;
        }
        unsigned char bytes[8];
        std::memcpy(bytes, &raw, 8);
        x = LoadBigEndian(bytes);
        if (length < 8) x &= ~(~std::uint64_t{0} >> (8 * length));
    } else {
        unsigned char bytes[8] = {};
        for (std::size_t i = 0; i < length; ++i) bytes[i] = kCaseSensitive ? p[i] : kFold.map[p[i]];
        x = LoadBigEndian(bytes);
    }
    return x;
}

template <bool kCaseSensitive, class E>
struct KeyOrder {
    const unsigned char* text;

    bool operator()(const E& a, const E& b) const {
        // With different prefixes, or equal ones where a key has at most eight bytes (it
        // is then a beginning of the other), prefix and length decide.
        if (a.prefix != b.prefix || a.length <= 8 || b.length <= 8) {
            return (a.prefix < b.prefix) | ((a.prefix == b.prefix) & (a.length < b.length));
        }
        const unsigned char* pa = text + a.offset + 8;
        const unsigned char* pb = text + b.offset + 8;
        const std::size_t common = std::min(a.length, b.length) - 8;
        if constexpr (kCaseSensitive) {
            const int order = std::memcmp(pa, pb, common);
            if (order != 0) return order < 0;
        } else {
            for (std::size_t i = 0; i < common; ++i) {
                const unsigned char ka = kFold.map[pa[i]];
                const unsigned char kb = kFold.map[pb[i]];
                if (ka != kb) return ka < kb;
            }
        }
        return a.length < b.length;
    }
};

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

// The two ranges a step leaves are disjoint, so the order in which they are sorted does
// not matter: the smaller one first, by recursion, keeps the depth within log2(n).
template <class E, class Less>
void QuickSort(E* a, std::ptrdiff_t lo, std::ptrdiff_t hi, const Less& less) {
    while (lo < hi) {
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

template <class E>
struct EntryTable {
    std::unique_ptr<E[]> entries;
    std::size_t count = 0;
};

// Splits text into entries with their key prefixes; large texts on several threads.
template <bool kCaseSensitive, class E>
EntryTable<E> MakeEntries(std::string_view text, LineBreak lineBreak) {
    const unsigned workers = WorkerCount();
    const std::size_t chunk = std::max<std::size_t>(1 << 20, text.size() / (workers * 4) + 1);
    const std::vector<std::size_t> bounds = CutAtLines(text, lineBreak, chunk);
    const std::size_t chunks = bounds.size() - 1;
    std::vector<std::size_t> firstEntry(chunks + 1, 0);
    ParallelFor(chunks, workers, [&](std::size_t c) {
        std::size_t n = 0;
        ForEachLine(text, bounds[c], bounds[c + 1], lineBreak, [&](const char*, const char*) { ++n; });
        firstEntry[c + 1] = n;
    });
    for (std::size_t c = 0; c < chunks; ++c) firstEntry[c + 1] += firstEntry[c];

    EntryTable<E> table;
    table.count = firstEntry[chunks];
    table.entries.reset(new E[table.count]);
    const auto* base = reinterpret_cast<const unsigned char*>(text.data());
    ParallelFor(chunks, workers, [&](std::size_t c) {
        E* out = table.entries.get() + firstEntry[c];
        ForEachLine(text, bounds[c], bounds[c + 1], lineBreak, [&](const char* b, const char* e) {
            const auto* p = reinterpret_cast<const unsigned char*>(b);
            const std::size_t length = e - b;
            const bool canReadEight = static_cast<std::size_t>(p - base) + 8 <= text.size();
            *out++ = E{KeyPrefix<kCaseSensitive>(p, length, canReadEight),
                       static_cast<decltype(E::offset)>(p - base),
                       static_cast<decltype(E::length)>(length)};
        });
    });
    return table;
}

template <bool kCaseSensitive, class E>
EntryTable<E> SortedEntries(std::string_view text, LineBreak lineBreak) {
    EntryTable<E> table = MakeEntries<kCaseSensitive, E>(text, lineBreak);
    if (table.count == 0) return table;
    const KeyOrder<kCaseSensitive, E> less{reinterpret_cast<const unsigned char*>(text.data())};
    const auto last = static_cast<std::ptrdiff_t>(table.count) - 1;
    const unsigned workers = WorkerCount();
    if (workers > 1 && last >= kParallelRange * 2) {
        ParallelQuickSort(table.entries.get(), last, less, workers);
    } else {
        QuickSort(table.entries.get(), 0, last, less);
    }
    return table;
}

template <class E>
std::string_view EntryText(std::string_view text, const E& e) {
    return text.substr(e.offset, e.length);
}

// Whether a[i] repeats a[i - 1] for Unique.
template <class E>
bool RepeatsPrevious(std::string_view text, const E* a, std::size_t i, int caseSensitive,
                     const CaseMap& caseMap) {
    const E& x = a[i - 1];
    const E& y = a[i];
    if (x.length != y.length) return false;
    // Equal prefixes of a short entry settle it at once: the prefix is then the whole
    // key, and what the key folds (a-z) the lower-case mapping folds too.
    if (x.prefix == y.prefix && x.length <= 8) return true;
    return EntriesEqual(EntryText(text, x), EntryText(text, y), caseSensitive, caseMap);
}

struct LineFormat {
    std::string_view terminator;
    bool terminateLast;
};

// The (kept) entries as one text, assembled on several threads: each stretch of
// entries measures its bytes, then copies them to its place.
template <class E>
std::string WriteEntries(std::string_view text, const EntryTable<E>& table, const LineFormat& format,
                         const bool unique, int caseSensitive, const CaseMap& caseMap) {
    const E* a = table.entries.get();
    const std::size_t t = format.terminator.size();
    const unsigned workers = WorkerCount();
    const std::size_t stretch = std::max<std::size_t>(1 << 16, table.count / (workers * 4) + 1);
    const std::size_t stretches = (table.count + stretch - 1) / stretch;
    auto kept = [&](std::size_t i) {
        return !unique || i == 0 || !RepeatsPrevious(text, a, i, caseSensitive, caseMap);
    };
    std::vector<std::size_t> offset(stretches + 1, 0);
    ParallelFor(stretches, workers, [&](std::size_t s) {
        std::size_t bytes = 0;
        for (std::size_t i = s * stretch, end = std::min(table.count, i + stretch); i < end; ++i) {
            if (kept(i)) bytes += a[i].length + t;
        }
        offset[s + 1] = bytes;
    });
    for (std::size_t s = 0; s < stretches; ++s) offset[s + 1] += offset[s];

    std::string out;
    out.resize(offset[stretches]);
    ParallelFor(stretches, workers, [&](std::size_t s) {
        char* p = out.data() + offset[s];
        for (std::size_t i = s * stretch, end = std::min(table.count, i + stretch); i < end; ++i) {
            if (!kept(i)) continue;
            std::memcpy(p, text.data() + a[i].offset, a[i].length);
            p += a[i].length;
            std::memcpy(p, format.terminator.data(), t);
            p += t;
        }
    });
    if (!format.terminateLast && !out.empty()) out.resize(out.size() - t);
    return out;
}

template <class E>
std::string SortedText(std::string_view text, LineBreak lineBreak, int caseSensitive,
                       const CaseMap& caseMap, const LineFormat& format, bool unique) {
    const EntryTable<E> table = caseSensitive ? SortedEntries<true, E>(text, lineBreak)
                                              : SortedEntries<false, E>(text, lineBreak);
    return WriteEntries(text, table, format, unique, caseSensitive, caseMap);
}

bool IsWide(std::string_view text) { return text.size() > UINT32_MAX; }

std::string SortedTextOf(std::string_view text, LineBreak lineBreak, int caseSensitive,
                         const CaseMap& caseMap, const LineFormat& format, bool unique) {
    return IsWide(text) ? SortedText<WideEntry>(text, lineBreak, caseSensitive, caseMap, format, unique)
                        : SortedText<Entry>(text, lineBreak, caseSensitive, caseMap, format, unique);
}

template <class E>
void SortLinesWith(std::string_view text, LineBreak lineBreak, int caseSensitive,
                   FunctionRef<void(std::string_view)> visit) {
    const EntryTable<E> table = caseSensitive ? SortedEntries<true, E>(text, lineBreak)
                                              : SortedEntries<false, E>(text, lineBreak);
    for (std::size_t i = 0; i < table.count; ++i) visit(EntryText(text, table.entries[i]));
}

template <class E>
void UniqueLinesWith(std::string_view text, LineBreak lineBreak, int caseSensitive,
                     const CaseMap& caseMap,
                     FunctionRef<void(std::string_view, std::uint64_t)> visit) {
    const EntryTable<E> table = caseSensitive ? SortedEntries<true, E>(text, lineBreak)
                                              : SortedEntries<false, E>(text, lineBreak);
    const E* a = table.entries.get();
    std::size_t first = 0;  // the kept entry of the current run
    for (std::size_t i = 1; i <= table.count; ++i) {
        if (i < table.count && RepeatsPrevious(text, a, i, caseSensitive, caseMap)) continue;
        visit(EntryText(text, a[first]), i - first);
        first = i;
    }
}

constexpr LineFormat kEngineText{"\r\n", false};

}  // namespace

std::string SortText(std::string_view text, LineBreak lineBreak, int caseSensitive,
                     std::string_view terminator, bool terminateLast) {
    return SortedTextOf(text, lineBreak, caseSensitive, Windows1252CaseMap(),
                        {terminator, terminateLast}, false);
}

std::string UniqueText(std::string_view text, LineBreak lineBreak, int caseSensitive,
                       const CaseMap& caseMap, std::string_view terminator, bool terminateLast) {
    return SortedTextOf(text, lineBreak, caseSensitive, caseMap, {terminator, terminateLast}, true);
}

void SortLines(std::string_view text, LineBreak lineBreak, int caseSensitive,
               FunctionRef<void(std::string_view)> visit) {
    if (IsWide(text)) {
        SortLinesWith<WideEntry>(text, lineBreak, caseSensitive, visit);
    } else {
        SortLinesWith<Entry>(text, lineBreak, caseSensitive, visit);
    }
}

void UniqueLines(std::string_view text, LineBreak lineBreak, int caseSensitive,
                 const CaseMap& caseMap,
                 FunctionRef<void(std::string_view, std::uint64_t)> visit) {
    if (IsWide(text)) {
        UniqueLinesWith<WideEntry>(text, lineBreak, caseSensitive, caseMap, visit);
    } else {
        UniqueLinesWith<Entry>(text, lineBreak, caseSensitive, caseMap, visit);
    }
}

std::string SortWords(std::string_view words, int caseSensitive) {
    return SortedTextOf(words, LineBreak::CrLf, caseSensitive, Windows1252CaseMap(), kEngineText, false);
}

std::string UniqueWords(std::string_view words, int caseSensitive, const CaseMap& caseMap) {
    return SortedTextOf(words, LineBreak::CrLf, caseSensitive, caseMap, kEngineText, true);
}

bool SortKeyLess(std::string_view a, std::string_view b, int caseSensitive) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        unsigned char ka = static_cast<unsigned char>(a[i]);
        unsigned char kb = static_cast<unsigned char>(b[i]);
        if (!caseSensitive) {
            ka = kFold.map[ka];
            kb = kFold.map[kb];
        }
        if (ka != kb) return ka < kb;
    }
    return a.size() < b.size();
}

bool EntriesEqual(std::string_view a, std::string_view b, int caseSensitive,
                  const CaseMap& caseMap) {
    if (a.size() != b.size()) return false;
    if (caseSensitive) return a == b;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (caseMap.lower[static_cast<unsigned char>(a[i])] !=
            caseMap.lower[static_cast<unsigned char>(b[i])]) {
            return false;
        }
    }
    return true;
}
