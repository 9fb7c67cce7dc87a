#pragma once
// The three commands: engine work on the whole input, results to the output.
#include <string_view>

#include "cli/Options.h"
#include "cli/Output.h"
#include "engine/EngineContext.h"

// The line end of plain (not --raw) output: the platform's own.
#ifdef _WIN32
inline constexpr std::string_view kNewline = "\r\n";
#else
inline constexpr std::string_view kNewline = "\n";
#endif

void RunCommand(const CliOptions& options, std::string_view input, const EngineContext& context,
                Output& out);
