#pragma once
// What every engine call is given besides its text: the code page it works in and how
// many threads it may use. There is no default code page: each caller names its own.
#include "engine/CaseMap.h"

struct EngineContext {
    const CaseMap& caseMap;
    // Threads a call may use, the caller's own among them; 0 counts as 1. Results never
    // depend on it.
    unsigned threads = 1;
};
