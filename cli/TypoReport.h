#pragma once
// The typo finder's findings in the three forms: gcc-style lines, JSON lines, SARIF.
#include <string>
#include <vector>

#include "cli/Options.h"
#include "cli/Output.h"
#include "typos/Typos.h"

struct PlacedFinding {
    const Finding* finding;
    const std::string* file;  // as named on the command line; <stdin> for standard input
    std::size_t line, column;
};

void WriteFindings(Output& out, ReportFormat format, const std::vector<PlacedFinding>& findings);
