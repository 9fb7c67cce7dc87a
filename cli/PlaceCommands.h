#pragma once
// The commands that point into the files: extract --where and typos. They read every
// input as a file of its own and return the exit status.
#include "cli/Options.h"
#include "engine/EngineContext.h"

int RunPlaceCommand(const CliOptions& options, const EngineContext& context);
