#pragma once
// The statements that start lines of code, as the dialect's lexer reads them: what tells
// which files a program includes and whether a file holds code of its own at the top.
#include <cstddef>
#include <string_view>

#include "dialect/Dialect.h"
#include "engine/EngineContext.h"
#include "engine/FunctionRef.h"

inline constexpr std::size_t kLineWords = 4;

// One line, and the first words of code on it (outside comments and strings). `first`
// is the byte the line's code starts at, past blanks and a line number.
struct CodeLine {
    std::string_view line;  // without its line feed
    std::size_t start;      // of the line in the text
    std::size_t first;      // into `line`
    std::string_view words[kLineWords];
    std::size_t wordAt[kLineWords];  // into `line`
    std::size_t count;               // words on the line, at most kLineWords kept
    // The word that starts the line's code, with a '#' or '$' glued before it (#include,
    // $INCLUDE, #INCLUDE, #IF).
    bool StartsWithWord() const { return count > 0 && wordAt[0] == first + (Sigil() ? 1 : 0); }
    char Sigil() const {
        return first < line.size() && (line[first] == '#' || line[first] == '$') && count > 0 && wordAt[0] == first + 1
                   ? line[first]
                   : 0;
    }
};

// Each line of `text` in order, the words as ScanWords finds them.
void ForEachCodeLine(Dialect dialect, std::string_view text, const EngineContext& context,
                     FunctionRef<void(const CodeLine& line)> use);

