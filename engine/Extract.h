#pragma once
// The words of BASIC code: runs of word bytes outside string literals and comments.
#include <string>
#include <string_view>
#include <vector>

#include "CaseMap.h"
#include "Lines.h"

// The listed words joined by CR LF (empty text when there are none).
std::string ExtractWords(std::string_view code, int allowNumbers,
                         const CaseMap& caseMap = Windows1252CaseMap());

// The same words, for callers that write or convert them without joining: pieces that,
// concatenated, give every word followed by `terminator`. Large texts are cut at line
// ends and scanned on several threads.
std::vector<std::string> ExtractWordPieces(std::string_view code, int allowNumbers,
                                           const CaseMap& caseMap, LineBreak lineBreak,
                                           std::string_view terminator);
