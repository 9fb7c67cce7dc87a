#pragma once
// Sorting a word list and reducing it to unique lines, with the exact order of the
// program's quicksort for entries whose keys are equal.
#include <cstdint>
#include <string>
#include <string_view>

#include "CaseMap.h"
#include "FunctionRef.h"
#include "Lines.h"

std::string SortWords(std::string_view words, int caseSensitive);
std::string UniqueWords(std::string_view words, int caseSensitive,
                        const CaseMap& caseMap = Windows1252CaseMap());

// The same work for callers that write the lines out themselves: the sorted lines are
// handed to `visit` in order, views into `text`.
void SortLines(std::string_view text, LineBreak lineBreak, int caseSensitive,
               FunctionRef<void(std::string_view line)> visit);
// Each kept line comes with the number of neighbouring equal entries it stands for.
void UniqueLines(std::string_view text, LineBreak lineBreak, int caseSensitive,
                 const CaseMap& caseMap,
                 FunctionRef<void(std::string_view line, std::uint64_t count)> visit);

// Sort key order: a-z read as A-Z unless case is respected; bytes compared unsigned,
// a key that begins another comes first.
bool SortKeyLess(std::string_view a, std::string_view b, int caseSensitive);
// Equality for Unique: the code page's lower-case mapping, which folds accented
// letters as well, unlike the sort key.
bool EntriesEqual(std::string_view a, std::string_view b, int caseSensitive,
                  const CaseMap& caseMap);
