#pragma once
// Plain, literal transcriptions of the word list rules, kept slow and obvious on purpose:
// the oracle that the engine's fast paths are compared with.
#include <string>
#include <string_view>

#include "engine/CaseMap.h"

std::string ReferenceExtractWords(std::string_view code, int allowNumbers, const CaseMap& caseMap);
std::string ReferenceSortWords(std::string_view words, int caseSensitive);
std::string ReferenceUniqueWords(std::string_view words, int caseSensitive, const CaseMap& caseMap);

// The case mappings of the ANSI code pages 1250, 1251 and 1252, written out here from
// their letter pairs rather than taken from the engine.
const CaseMap& ReferenceCaseMap(int codePage);
