#pragma once
// The engine's work for extract, sort and unique, results to the output.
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

// extract on input that comes in blocks cut at line ends, one call per block in order.
struct ExtractState {
    bool held = false;  // --raw: a word was written whose terminator waits for the next
};
void ExtractBlock(const CliOptions& options, std::string_view block, const EngineContext& context,
                  Output& out, ExtractState& state);

// Sort, and Unique without and with counts, of the whole input.
void SortOrUnique(const CliOptions& options, std::string_view input, const EngineContext& context,
                  Output& out);
