#include "bench/KillerLists.h"

#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Keys by the step of the quicksort that takes them as pivot. Sorting [s, n-1], the middle
// entry holding the least key goes to s by one swap: the left scan stops at s at once,
// the right scan at the middle; then the right scan runs down to s and the range left
// is [s + 1, n - 1]. Played backwards from positions, this gives the list.
std::vector<std::size_t> KillerSteps(std::size_t n) {
    std::vector<std::size_t> at(n), step(n);
    std::iota(at.begin(), at.end(), std::size_t{0});  // which original entry stands where
    for (std::size_t s = 0; s < n; ++s) {
        const std::size_t mid = s + (n - 1 - s) / 2;
        step[at[mid]] = s;
        std::swap(at[s], at[mid]);
    }
    return step;
}

// The same for ranges that lose two entries a step. Sorting [s, n-1] with the second
// least key in the middle and the least at s, the left scan passes s and stops at s + 1,
// the right scan stops at the middle; those two swap, the scans cross, and the ranges
// left are [s, s + 1] and [s + 2, n - 1].
std::vector<std::size_t> KillerPairSteps(std::size_t n) {
    std::vector<std::size_t> at(n), key(n);
    std::iota(at.begin(), at.end(), std::size_t{0});
    std::size_t s = 0;
    for (std::size_t k = 0; s + 3 <= n; s += 2, k += 2) {
        const std::size_t mid = s + (n - 1 - s) / 2;
        key[at[s]] = k;
        key[at[mid]] = k + 1;
        std::swap(at[s + 1], at[mid]);
    }
    for (std::size_t k = s; s < n; ++s, ++k) key[at[s]] = k;  // the last one or two, in order
    return key;
}

// Five letters for n up to 26^5, in the order of k.
std::string Word(std::size_t k, char first) {
    std::string word(5, first);
    for (int p = 4; p >= 0; --p, k /= 26) word[p] = static_cast<char>(first + k % 26);
    return word;
}

std::string Number(std::size_t k) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "W%08zu", k);
    return buffer;
}

}  // namespace

void ForEachKillerEntry(KillerKind kind, std::size_t n, FunctionRef<void(std::string_view)> visit) {
    switch (kind) {
    case KillerKind::Killer:
        for (std::size_t s : KillerSteps(n)) visit(Word(s, 'A'));
        return;
    case KillerKind::KillerTies: {
        // Steps s and s + 1 may share a key where n - 1 - s is even: the entry of step
        // s + 1 then stands at s while step s runs, stops the left scan there as a larger
        // key would, and is passed by the right scan, so the steps stay the same.
        std::vector<std::size_t> key(n);
        std::vector<char> second(n, 0);
        std::size_t k = 0;
        for (std::size_t s = 0; s < n; ++k) {
            key[s] = k;
            if ((n - 1 - s) % 2 == 0 && s + 1 < n) {
                key[s + 1] = k;
                second[s + 1] = 1;
                s += 2;
            } else {
                ++s;
            }
        }
        for (std::size_t s : KillerSteps(n)) visit(Word(key[s], second[s] ? 'A' : 'a'));
        return;
    }
    case KillerKind::KillerPairs:
        for (std::size_t k : KillerPairSteps(n)) visit(Word(k, 'A'));
        return;
    case KillerKind::SortedReversed:
        for (std::size_t i = 0; i < n; ++i) visit(Number(i < n / 2 ? i : n - 1 - i));
        return;
    case KillerKind::OrganPipe: {
        const std::size_t evens = (n + 1) / 2;
        for (std::size_t i = 0; i < n; ++i) visit(Number(i < evens ? 2 * i : 2 * (n - 1 - i) + 1));
        return;
    }
    }
}

std::string KillerText(KillerKind kind, std::size_t n, std::string_view lineBreak) {
    std::string text;
    text.reserve(n * 10);
    bool first = true;
    ForEachKillerEntry(kind, n, [&](std::string_view entry) {
        if (!first) text += lineBreak;
        first = false;
        text += entry;
    });
    return text;
}
