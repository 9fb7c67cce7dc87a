#pragma once
// Which way the dialects' scanner classified bytes: sixteen at a time (SSE2) or through
// the table alone, 3x slower, which it falls back to for a table the vector classes do
// not match. For the tests and benchmarks that check that every table gets the vector
// way; the scanner counts each chunk it scans. Not part of the library's interface.
#include <atomic>

#include "dialect/Dialect.h"

struct ScanPathCounts {
    std::atomic<unsigned> vectorScans{0};  // chunks classified sixteen bytes at a time
    std::atomic<unsigned> tableScans{0};   // chunks classified through the table alone
};
ScanPathCounts& ScanCounts();
void ResetScanCounts();

// Whether the vector classes give exactly the table's classes of the dialect.
bool VectorClassesMatch(Dialect dialect, bool utf8);
