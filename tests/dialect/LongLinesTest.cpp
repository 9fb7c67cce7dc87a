// Long lines of the shapes that once cost the lexers time by the square of the line's
// length (bench/DialectLineBench.cpp times them): each read the same by the quick walk and
// the line walk, on one thread and in chunks on several, and a long line of a shape gives
// the words its short lines give, once per repeat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialect/Dialect.h"
#include "dialect/ScanHooks.h"
#include "engine/CaseMap.h"
#include "tests/dialect/LongLines.h"

namespace {

std::vector<WordPlace> Places(Dialect dialect, const std::string& text, bool lineWalk, unsigned threads = 1) {
    SetLineWalkOnly(lineWalk);
    EngineContext context{Windows1252CaseMap(), threads};
    context.sizes.chunkBytes = 4096;
    std::vector<WordPlace> places;
    ScanWords(dialect, text, DialectScan{true, false}, context,
              [&](const WordPlace* p, std::size_t n) { places.insert(places.end(), p, p + n); });
    SetLineWalkOnly(false);
    return places;
}

bool Same(const std::vector<WordPlace>& a, const std::vector<WordPlace>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const WordPlace& x, const WordPlace& y) {
        return x.offset == y.offset && x.size == y.size;
    });
}

// The line of the shape with `repeats` repeats.
std::string Repeated(const LongLineShape& shape, std::size_t repeats) {
    return LongLine(shape, shape.head.size() + repeats * shape.repeat.size());
}

TEST(LongLines, ReadTheSameByBothWalksAndOncePerRepeat) {
    constexpr std::size_t kRepeats = 100, kLong = std::size_t{1} << 20;
    for (const LongLineShape& shape : kLongLineShapes) {
        const std::size_t repeats = kLong / shape.repeat.size();
        const std::string line = Repeated(shape, repeats);
        // The same line twice, the second after a line end, as a file of them reads.
        const std::string lines = line + "\n" + line;
        for (const Dialect dialect : kLexedDialects) {
            SCOPED_TRACE(std::string(shape.name) + ", " + std::string(DialectName(dialect)));
            const std::vector<WordPlace> quick = Places(dialect, lines, false);
            EXPECT_TRUE(Same(quick, Places(dialect, lines, true)));
            EXPECT_TRUE(Same(quick, Places(dialect, lines, false, 3)));
            const std::size_t few = Places(dialect, Repeated(shape, kRepeats), false).size();
            const std::size_t perRepeat = Places(dialect, Repeated(shape, kRepeats + 1), false).size() - few;
            EXPECT_EQ(quick.size(), 2 * (few + (repeats - kRepeats) * perRepeat));
        }
    }
}

}  // namespace
