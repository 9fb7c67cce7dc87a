#pragma once
// What a finding is, apart from where its line happens to be: its file, word and
// suggestion. Baselines keep findings by it, SARIF fingerprints them by it, so that an
// edit elsewhere in the file leaves a finding the same.
#include <string>
#include <string_view>

#include "cli/TypoReport.h"

// A file name the same on every system a project is checked on: UTF-8 (as JSON has it),
// folders separated by '/', no "." folder and no doubled separator.
std::string PortablePath(std::string_view name);

// FILE, WORD and SUGGESTION between tabs, each UTF-8 with a backslash, a tab, CR, LF and
// the other control bytes escaped (\\ \t \r \n \xHH): one line, as baselines hold it.
std::string FindingKey(const PlacedFinding& p);

// A baseline's line read back as the key it stands for; false, with `error` set, when it
// is none.
bool ParseFindingKey(std::string_view line, std::string& key, std::string& error);

// The key as 16 hex digits (FNV-1a, 64 bits): the same key on every system, the same
// digits.
std::string KeyFingerprint(std::string_view key);
