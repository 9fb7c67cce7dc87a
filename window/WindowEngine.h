#pragma once
// What the window gives every engine call: the system code page's case map and the cores
// the process may use.
#include "engine/EngineContext.h"

// Built on the first call and kept; the program asks once at start so that no command
// pays for reading the code page.
const EngineContext& WindowEngine();
