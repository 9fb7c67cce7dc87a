// Every dialect's table gets the scanner's vector classes: a table they cannot match
// would fall back to the byte-by-byte classes, 3x slower, with the same words.
#include <gtest/gtest.h>

#include <string>

#include "dialect/Dialect.h"
#include "dialect/ScanPaths.h"
#include "engine/Simd.h"
#include "tests/dialect/DialectWords.h"

namespace {

#ifdef GLOSSMILL_SSE2
TEST(ScanPaths, EveryDialectsTableGetsTheVectorClasses) {
    const std::string code = "10 PRINT \"x\"; a$ ' note\n20 DATA 1, 2 : REM end\n";
    for (const Dialect dialect : kLexedDialects) {
        for (const bool utf8 : {false, true}) {
            SCOPED_TRACE(std::string(DialectName(dialect)) + (utf8 ? ", UTF-8" : ""));
            EXPECT_TRUE(VectorClassesMatch(dialect, utf8));
            ResetScanCounts();
            DialectWords(dialect, code, false, utf8);
            EXPECT_GT(ScanCounts().vectorScans.load(), 0u);
            EXPECT_EQ(ScanCounts().tableScans.load(), 0u);
        }
    }
}
#endif

}  // namespace
