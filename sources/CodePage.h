#pragma once
// The case mappings of the text's code page, and of UTF-8 text.
#include "engine/CaseMap.h"

// On Windows the user's ANSI code page, as the window program uses it; elsewhere
// Windows-1252. Built once, on first use.
const CaseMap& CodePageCaseMap();

// UTF-8 text's: only A-Z and a-z fold. A code page's map read over UTF-8 bytes would
// make different letters one (Ê and Ú differ in a byte that Windows-1252 folds).
const CaseMap& Utf8CaseMap();
