#pragma once
// The words of BASIC code: runs of word bytes outside string literals and comments.
#include <string>
#include <string_view>

#include "engine/EngineContext.h"
#include "engine/FunctionRef.h"
#include "engine/Lines.h"

// The listed words joined by CR LF (empty text when there are none).
std::string ExtractWords(std::string_view code, int allowNumbers, const EngineContext& context);

// The same words for callers that write or convert them as they come: `sink` receives,
// on the calling thread and in order, pieces that concatenated give every word followed
// by `terminator` (one or two bytes). Large texts are cut at line ends and scanned on
// other threads while the pieces before go to the sink.
void ExtractWordsTo(std::string_view code, int allowNumbers, const EngineContext& context,
                    LineBreak lineBreak, std::string_view terminator,
                    FunctionRef<void(std::string_view piece)> sink);
