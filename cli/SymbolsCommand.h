#pragma once
// The symbols command: the declarations of the inputs, as a tags file or JSON lines.
#include "cli/Options.h"
#include "engine/EngineContext.h"

int RunSymbols(const CliOptions& options, const EngineContext& context);
