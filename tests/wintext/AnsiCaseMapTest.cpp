#include "wintext/AnsiCaseMap.h"

#include <gtest/gtest.h>
#include <windows.h>

// Under a C or en_US locale Wine's ANSI code page is 1252, so the system's mappings must
// match the built-in table the native build and the engine tests use, byte for byte.
TEST(AnsiCaseMap, MatchesBuiltInWindows1252) {
    ASSERT_EQ(GetACP(), 1252u);
    const CaseMap system = BuildAnsiCaseMap();
    const CaseMap& builtIn = Windows1252CaseMap();
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(system.upper[b], builtIn.upper[b]);
        EXPECT_EQ(system.lower[b], builtIn.lower[b]);
    }
}
