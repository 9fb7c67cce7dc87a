#pragma once
// The case mappings of the text's code page.
#include "engine/CaseMap.h"

// On Windows the user's ANSI code page, as the window program uses it; elsewhere
// Windows-1252. Built once, on first use.
const CaseMap& CodePageCaseMap();
