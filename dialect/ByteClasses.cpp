#include "dialect/ByteClasses.h"

#include <algorithm>

#include "dialect/ScanPaths.h"
#include "dialect/Tables.h"

namespace {

ScanPathCounts counts;

template <const DialectRules& kRules>
bool Matches(bool utf8) {
#ifdef GLOSSMILL_SSE2
    return VectorIsExact<kRules>(ClassesOf(kRules, utf8), utf8);
#else
    static_cast<void>(utf8);
    return false;
#endif
}

}  // namespace

const ByteClasses& ClassesOf(const DialectRules& rules, bool utf8) {
    static const std::array<std::array<ByteClasses, 2>, std::size(kLexedDialects)> all = [] {
        std::array<std::array<ByteClasses, 2>, std::size(kLexedDialects)> tables{};
        for (std::size_t d = 0; d < tables.size(); ++d)
            for (int u = 0; u < 2; ++u) tables[d][u] = MakeClasses(RulesOf(kLexedDialects[d]), u == 1);
        return tables;
    }();
    const std::size_t d = static_cast<std::size_t>(
        std::find(std::begin(kLexedDialects), std::end(kLexedDialects), rules.dialect) - std::begin(kLexedDialects));
    return all[d][utf8 ? 1 : 0];
}

ScanPathCounts& ScanCounts() { return counts; }

void ResetScanCounts() {
    counts.vectorScans.store(0);
    counts.tableScans.store(0);
}

bool VectorClassesMatch(Dialect dialect, bool utf8) {
    using namespace dialect_tables;
    switch (dialect) {
    case Dialect::Vb: return Matches<kVb>(utf8);
    case Dialect::Qb: return Matches<kQb>(utf8);
    case Dialect::Fb: return Matches<kFb>(utf8);
    case Dialect::PowerBasic: return Matches<kPowerBasic>(utf8);
    case Dialect::PureBasic: return Matches<kPureBasic>(utf8);
    case Dialect::GwBasic: return Matches<kGwBasic>(utf8);
    case Dialect::SmallBasic: return Matches<kSmallBasic>(utf8);
    case Dialect::BbcBasic: return Matches<kBbcBasic>(utf8);
    case Dialect::Window: break;
    }
    return false;
}
