#include "engine/DistinctLines.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "engine/LineScan.h"
#include "engine/Parallel.h"
#include "engine/Sort.h"

namespace {

std::uint64_t HashBytes(const unsigned char* p, std::size_t n, const unsigned char* textEnd) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
    std::uint64_t h = n * kMul;
    while (n > 0) {
        std::uint64_t block = 0;
        const std::size_t take = n < 8 ? n : 8;
        if (p + 8 <= textEnd) {
            std::memcpy(&block, p, 8);
            if (take < 8) block &= ~std::uint64_t{0} >> (64 - 8 * take);  // little-endian
        } else {
            std::memcpy(&block, p, take);
        }
        h = (h ^ block) * kMul;
        h ^= h >> 29;
        p += take;
        n -= take;
    }
    return h ^ (h >> 32);
}

// Equal hashes nearly always mean equal strings, so this is mostly a confirmation; inline
// 8-byte steps beat a memcmp call on these short strings.
bool SameBytes(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n < 8) {
        for (std::size_t k = 0; k < n; ++k) {
            if (a[k] != b[k]) return false;
        }
        return true;
    }
    std::uint64_t x, y;
    for (std::size_t k = 0; k + 8 <= n; k += 8) {
        std::memcpy(&x, a.data() + k, 8);
        std::memcpy(&y, b.data() + k, 8);
        if (x != y) return false;
    }
    std::memcpy(&x, a.data() + n - 8, 8);
    std::memcpy(&y, b.data() + n - 8, 8);
    return x == y;
}

// Open addressing over ids; strings and their hashes indexed by id.
class StringTable {
public:
    explicit StringTable(std::size_t limit) : limit_(limit) { Resize(1 << 12); }

    // The id of s, new ones numbered in order of arrival; -1 once past the limit.
    std::int64_t Find(std::string_view s, std::uint64_t hash) {
        for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
            const std::uint32_t held = slots_[slot];
            if (held == 0) break;
            if (hashes_[held - 1] == hash && SameBytes(strings_[held - 1], s)) return held - 1;
        }
        if (strings_.size() >= limit_) return -1;
        strings_.push_back(s);
        hashes_.push_back(hash);
        if (strings_.size() * 2 > slots_.size()) {
            Resize(slots_.size() * 2);
        } else {
            Place(strings_.size() - 1, hash);
        }
        return static_cast<std::int64_t>(strings_.size() - 1);
    }

    std::vector<std::string_view>& Strings() { return strings_; }

private:
    void Place(std::size_t id, std::uint64_t hash) {
        std::size_t slot = hash & mask_;
        while (slots_[slot] != 0) slot = (slot + 1) & mask_;
        slots_[slot] = static_cast<std::uint32_t>(id + 1);
    }
    void Resize(std::size_t size) {
        slots_.assign(size, 0);
        mask_ = size - 1;
        for (std::size_t id = 0; id < strings_.size(); ++id) Place(id, hashes_[id]);
    }

    std::size_t limit_;
    std::vector<std::uint32_t> slots_;
    std::size_t mask_ = 0;
    std::vector<std::string_view> strings_;
    std::vector<std::uint64_t> hashes_;
};

}  // namespace

bool RankLines(std::string_view text, LineBreak lineBreak, int caseSensitive, RankedLines& out) {
    const unsigned workers = WorkerCount();
    const std::vector<std::size_t> bounds =
        CutAtLines(text, lineBreak, std::max<std::size_t>(1 << 20, text.size() / workers + 1));
    const std::size_t chunks = bounds.size() - 1;
    const auto* end = reinterpret_cast<const unsigned char*>(text.data()) + text.size();
    // Worth it only when strings repeat: at most one distinct string in eight lines,
    // judged in each chunk too, so that a list of distinct lines gives up early.
    auto limitFor = [](std::size_t bytes) { return std::max<std::size_t>(64, bytes / 64); };

    // Each chunk numbers its own strings; 4 bytes a line until they are merged.
    std::vector<StringTable> local;
    local.reserve(chunks);
    for (std::size_t c = 0; c < chunks; ++c) local.emplace_back(limitFor(bounds[c + 1] - bounds[c]));
    std::vector<std::vector<std::uint32_t>> localIds(chunks);
    std::vector<char> overflow(chunks, 0);
    ParallelFor(chunks, workers, [&](std::size_t c) {
        std::vector<std::uint32_t>& ids = localIds[c];
        ids.reserve((bounds[c + 1] - bounds[c]) / 6);
        ForEachLine(text, bounds[c], bounds[c + 1], lineBreak, [&](const char* b, const char* e) {
            if (overflow[c]) return;
            const auto* p = reinterpret_cast<const unsigned char*>(b);
            const std::int64_t id = local[c].Find(std::string_view(b, e - b), HashBytes(p, e - b, end));
            if (id < 0) {
                overflow[c] = 1;
                return;
            }
            ids.push_back(static_cast<std::uint32_t>(id));
        });
    });
    if (std::find(overflow.begin(), overflow.end(), 1) != overflow.end()) return false;

    std::vector<std::size_t> first(chunks + 1, 0);
    for (std::size_t c = 0; c < chunks; ++c) first[c + 1] = first[c] + localIds[c].size();
    const std::size_t count = first[chunks];
    if (count > UINT32_MAX) return false;

    // One table of all distinct strings, and each chunk's ids in it.
    StringTable global(count / 8 + 64);
    std::vector<std::vector<std::uint32_t>> toGlobal(chunks);
    for (std::size_t c = 0; c < chunks; ++c) {
        for (std::string_view s : local[c].Strings()) {
            const auto* p = reinterpret_cast<const unsigned char*>(s.data());
            const std::int64_t id = global.Find(s, HashBytes(p, s.size(), end));
            if (id < 0) return false;
            toGlobal[c].push_back(static_cast<std::uint32_t>(id));
        }
        local[c] = StringTable(0);
    }
    out.strings = std::move(global.Strings());

    std::vector<std::uint32_t> order(out.strings.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return SortKeyLess(out.strings[a], out.strings[b], caseSensitive);
    });
    std::vector<std::uint32_t> rank(out.strings.size());
    std::uint32_t r = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k > 0 && SortKeyLess(out.strings[order[k - 1]], out.strings[order[k]], caseSensitive)) ++r;
        rank[order[k]] = r;
    }

    out.lines.reset(new RankedLine[count]);
    ParallelFor(chunks, workers, [&](std::size_t c) {
        RankedLine* line = out.lines.get() + first[c];
        for (const std::uint32_t localId : localIds[c]) {
            const std::uint32_t id = toGlobal[c][localId];
            *line++ = RankedLine{rank[id], id};
        }
        std::vector<std::uint32_t>().swap(localIds[c]);
    });
    out.count = count;
    return true;
}
