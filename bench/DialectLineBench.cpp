// The dialects' lexers on one long line of each shape that once cost them time by the
// square of the line's length: the seconds of every lexer on lines of 1, 2 and 4 MB of
// each shape (a linear lexer's time doubles with the size), each checked against the walk
// line by line, which must give the same places.
//
//   glossmill_dialect_line_bench [ROUNDS] [SHAPE]
//
// One table row per shape and dialect: the best time of ROUNDS runs (default 3) on one
// thread at each size, and the 4 MB time over the 1 MB time. Exits 1 when a walk differs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dialect/Dialect.h"
#include "dialect/ScanHooks.h"
#include "engine/CaseMap.h"
#include "tests/dialect/LongLines.h"

namespace {

std::vector<WordPlace> Places(Dialect dialect, std::string_view text, bool lineWalk, double& seconds) {
    SetLineWalkOnly(lineWalk);
    const EngineContext context{Windows1252CaseMap(), 1};
    std::vector<WordPlace> places;
    const auto start = std::chrono::steady_clock::now();
    ScanWords(dialect, text, DialectScan{true, false}, context,
              [&](const WordPlace* p, std::size_t n) { places.insert(places.end(), p, p + n); });
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    SetLineWalkOnly(false);
    return places;
}

bool Same(const std::vector<WordPlace>& a, const std::vector<WordPlace>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const WordPlace& x, const WordPlace& y) {
        return x.offset == y.offset && x.size == y.size;
    });
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string_view only = argc > 2 ? argv[2] : "";
    bool same = true;
    std::printf("| shape | lexer | 1 MB s | 2 MB s | 4 MB s | 4 MB / 1 MB |\n|---|---|---:|---:|---:|---:|\n");
    for (const LongLineShape& shape : kLongLineShapes) {
        if (!only.empty() && only != shape.name) continue;
        for (const Dialect dialect : kLexedDialects) {
            double best[3];
            for (int s = 0; s < 3; ++s) {
                const std::string text = LongLine(shape, std::size_t{1} << (20 + s));
                best[s] = 1e9;
                std::vector<WordPlace> quick;
                for (int r = 0; r < rounds; ++r) {
                    double seconds;
                    quick = Places(dialect, text, false, seconds);
                    best[s] = std::min(best[s], seconds);
                }
                double ignored;
                if (!Same(quick, Places(dialect, text, true, ignored))) {
                    std::fprintf(stderr, "%s, %s, %d MB: the quick walk differs from the line walk\n", shape.name,
                                 std::string(DialectName(dialect)).c_str(), 1 << s);
                    same = false;
                }
            }
            std::printf("| %s | %s | %.4f | %.4f | %.4f | %.1f |\n", shape.name, std::string(DialectName(dialect)).c_str(),
                        best[0], best[1], best[2], best[2] / best[0]);
            std::fflush(stdout);
        }
    }
    return same ? 0 : 1;
}
