#pragma once
// The user's ANSI code page case mappings, read from the system once at start.
#include "engine/CaseMap.h"

CaseMap BuildAnsiCaseMap();

// The same, built on the first call and kept: the program asks once at start.
const CaseMap& AnsiCaseMap();
