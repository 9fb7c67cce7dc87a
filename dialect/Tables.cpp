#include <iterator>

#include "dialect/Tables.h"

namespace {

// In the order of kLexedDialects.
constexpr const DialectRules* kRules[] = {&dialect_tables::kVb,        &dialect_tables::kQb,
                                          &dialect_tables::kFb,        &dialect_tables::kPowerBasic,
                                          &dialect_tables::kPureBasic, &dialect_tables::kGwBasic,
                                          &dialect_tables::kSmallBasic, &dialect_tables::kBbcBasic};

}  // namespace

const DialectRules& RulesOf(Dialect dialect) {
    for (const DialectRules* rules : kRules)
        if (rules->dialect == dialect) return *rules;
    return dialect_tables::kQb;  // Window has no table; its callers never ask
}
