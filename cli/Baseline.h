#pragma once
// The findings a project has accepted, in a file it commits beside its code: a version
// line, then one finding key a line (see FindingKey.h), sorted, each once, LF line ends.
#include <string>
#include <string_view>
#include <vector>

#include "cli/TypoReport.h"

// The file's first line; the number is its format's version.
inline constexpr std::string_view kBaselineHeader = "glossmill-cli typos baseline 1";

// The keys of the baseline file named, sorted. What is wrong is reported on stderr, and
// gives false. A UTF-8 mark, CR before LF and blank lines are passed over.
bool ReadBaseline(const std::string& name, std::vector<std::string>& keys);

// Drops the findings whose keys the baseline (its sorted keys) holds.
void DropAccepted(std::vector<PlacedFinding>& findings, const std::vector<std::string>& keys);

// The findings as a baseline, to the file named (replaced) or to standard output for
// "-". Never from part of the inputs: with `allRead` false nothing is written. Trouble
// is reported on stderr and gives false.
bool WriteBaseline(const std::string& name, const std::vector<PlacedFinding>& findings, bool allRead);
