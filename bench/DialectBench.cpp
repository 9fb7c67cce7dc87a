// Words per second of each dialect's lexer beside the window's rules, on one file held
// in memory: the places only, as extract --where and typos take them, so that reading
// and writing the words cost nothing here.
//
//   glossmill_dialect_bench FILE [ROUNDS] [THREADS] [DIALECT]
//
// One line per lexer: its name, the words listed, the best time of ROUNDS runs (default
// 5), the words per second and the time over the window rules' time. A lexer whose
// table the vector classes cannot match (a slower way with the same words) is named on
// standard error.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "dialect/Dialect.h"
#include "dialect/ScanPaths.h"
#include "engine/CaseMap.h"
#include "engine/Parallel.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: glossmill_dialect_bench FILE [ROUNDS] [THREADS]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const unsigned threads = argc > 3 ? static_cast<unsigned>(std::max(1, std::atoi(argv[3]))) : AvailableCores();
    const EngineContext context{Windows1252CaseMap(), threads};
    double windowSeconds = 0;
    std::printf("| lexer | words | seconds | words/s | x window |\n|---|---:|---:|---:|---:|\n");
    for (int d = -1; d < static_cast<int>(std::size(kLexedDialects)); ++d) {
        const Dialect dialect = d < 0 ? Dialect::Window : kLexedDialects[d];
        if (argc > 4 && d >= 0 && DialectName(dialect) != argv[4]) continue;
        double best = 1e9;
        std::size_t words = 0;
        for (int r = 0; r < rounds; ++r) {
            words = 0;
            const auto start = std::chrono::steady_clock::now();
            ScanWords(dialect, text, DialectScan{}, context, [&](const WordPlace*, std::size_t n) { words += n; });
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        if (d < 0) windowSeconds = best;
        if (d >= 0 && ScanCounts().tableScans.load() != 0)
            std::fprintf(stderr, "%s: classified byte by byte, not by the vector classes\n",
                         std::string(DialectName(dialect)).c_str());
        ResetScanCounts();
        std::printf("| %s | %zu | %.3f | %.0f M | %.2f |\n", std::string(DialectName(dialect)).c_str(), words, best,
                    words / best / 1e6, best / windowSeconds);
    }
    return 0;
}
