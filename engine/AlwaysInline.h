#pragma once
// For the steps of the scanners' inner loops: inlined, whatever the compiler makes of
// their size.
#if defined(_MSC_VER)
#define GLOSSMILL_ALWAYS_INLINE __forceinline
#else
#define GLOSSMILL_ALWAYS_INLINE inline __attribute__((always_inline))
#endif

// For their rare steps, kept out of the loops' code.
#if defined(_MSC_VER)
#define GLOSSMILL_NEVER_INLINE __declspec(noinline)
#else
#define GLOSSMILL_NEVER_INLINE __attribute__((noinline))
#endif
