#pragma once
// The typo finder's findings in each form: gcc-style lines, JSON lines, SARIF, GitHub
// Actions' workflow commands.
#include <string>
#include <string_view>
#include <vector>

#include "cli/Options.h"
#include "cli/Output.h"
#include "typos/Typos.h"

struct PlacedFinding {
    const Finding* finding;
    const std::string* file;  // as named on the command line; <stdin> for standard input
    std::size_t line, column;  // the column in bytes
    std::string_view before;   // its line up to it, after a UTF-8 mark: for columns in characters
};

void WriteFindings(Output& out, ReportFormat format, const std::vector<PlacedFinding>& findings);
