#pragma once
// Extraction's scanner reporting places instead of bytes; not part of the engine's
// interface (engine/WordPlaces.h is).
#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/CaseMap.h"
#include "engine/Lines.h"
#include "engine/WordPlaces.h"

// Places of one stretch of code; the buffer is sized for the worst case and reused.
struct WordPlaceChunk {
    std::unique_ptr<WordPlace[]> places;
    std::size_t capacity = 0;
    std::size_t count = 0;
};

// The words of [from, to) of `code`, where `from` and `to` are line starts or the end,
// with offsets in `code`.
void ScanWordPlaces(std::string_view code, std::size_t from, std::size_t to, int allowNumbers,
                    const CaseMap& caseMap, LineBreak lineBreak, WordPlaceChunk& chunk);
