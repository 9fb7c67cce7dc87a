#pragma once
// The words of BASIC code: runs of word bytes outside string literals and comments.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CaseMap.h"
#include "engine/Lines.h"

// The listed words joined by CR LF (empty text when there are none).
std::string ExtractWords(std::string_view code, int allowNumbers,
                         const CaseMap& caseMap = Windows1252CaseMap());

// Output bytes of one stretch of code. The buffer is sized for the worst case and only
// its first size() bytes are written, so the rest never occupies memory.
struct WordPiece {
    std::unique_ptr<char[]> bytes;
    std::size_t length = 0;
    const char* data() const { return bytes.get(); }
    std::size_t size() const { return length; }
};

// The same words, for callers that write or convert them without joining: pieces that,
// concatenated, give every word followed by `terminator` (one or two bytes). Large texts are cut at line
// ends and scanned on several threads.
std::vector<WordPiece> ExtractWordPieces(std::string_view code, int allowNumbers,
                                         const CaseMap& caseMap, LineBreak lineBreak,
                                         std::string_view terminator);
