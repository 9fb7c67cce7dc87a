#pragma once
// Word lists that send a quicksort with the middle element as pivot down its quadratic
// path, for the tests (against the literal sort) and the benchmark (timed).
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/FunctionRef.h"

enum class KillerKind {
    Killer,          // distinct capitals: every range's middle entry is its smallest key
    KillerTies,      // the same steps, keys in pairs spelled once small, once in capitals
    SortedReversed,  // numbered lines rising, then the same falling
    OrganPipe,       // even numbers rising, then odd numbers falling
    KillerPairs,     // distinct capitals: every range's two least keys at its start and middle,
                     // so that each partition peels off a pair
};

// The count entries of the list, in order.
void ForEachKillerEntry(KillerKind kind, std::size_t count, FunctionRef<void(std::string_view)> visit);
// The same joined by `lineBreak`, none after the last.
std::string KillerText(KillerKind kind, std::size_t count, std::string_view lineBreak);
