#pragma once
// SSE2 where the target has it (every x86-64 does); portable code stands beside each use.
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#define GLOSSMILL_SSE2 1
#include <emmintrin.h>
#endif
#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

// Index of the lowest set bit; x must not be 0.
inline unsigned LowestBit(std::uint64_t x) {
#if defined(_MSC_VER) && !defined(__clang__)
    unsigned long index;
    _BitScanForward64(&index, x);
    return static_cast<unsigned>(index);
#else
    return static_cast<unsigned>(__builtin_ctzll(x));
#endif
}

// Index of the highest set bit; x must not be 0.
inline unsigned HighestBit(std::uint64_t x) {
#if defined(_MSC_VER) && !defined(__clang__)
    unsigned long index;
    _BitScanReverse64(&index, x);
    return static_cast<unsigned>(index);
#else
    return 63u - static_cast<unsigned>(__builtin_clzll(x));
#endif
}
