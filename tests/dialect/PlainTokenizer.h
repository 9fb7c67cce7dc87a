#pragma once
// A plain tokenizer of each dialect, written again from the manuals and apart from the
// scanner: one byte at a time, a line at a time, slow and simple, as the reference the
// lexers are compared with on real code. It reads a text as the ANSI code page (letters
// past ASCII are the bytes from 0xC0 on, but for the signs of multiplication and
// division) and gives the places of the words the dialect's lexer should list, numbers
// left out.
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "dialect/Dialect.h"

namespace plain {

// What a manual says of a dialect's code, as this tokenizer needs it.
struct Manual {
    // Comments.
    bool apostrophe = true;         // ' to the line's end
    bool rem = true;                // REM, a word, to the line's end
    bool remCapitalsOnly = false;   // only REM in capitals
    bool remGlued = false;          // REM glued to its text (REMARK) too
    char semicolon = 0;             // another mark to the line's end
    std::string_view lineStart;     // marks that make their line no code when first on it (after its number)
    std::string_view open, close;   // a block comment's marks
    bool nests = false;
    bool continues = false;         // a comment ending in " _" goes on to the next line
    // Strings.
    char escapeMark = 0;            // glued before a quote: \ escapes in that string
    bool escapes = false;           // \ escapes in every string
    bool quoteChars = false;        // 'c' literals
    bool dates = false;             // #1/2/2000# literals
    // Numbers.
    bool ampRadix = false;          // &H &O &B
    bool ampOctal = false;          // &17
    bool ampHex = false;            // &FF
    bool dollarHex = false;         // $FF
    bool percentBinary = false;     // %101 where an operand may stand
    bool cRadix = false;            // 0x 0b 0o
    std::string_view numberSuffixes;
    int numberSuffixMost = 0;
    bool bitness = false;           // 32BIT and 64BIT are constants
    // Names.
    bool dots = false;              // a dot between name bytes joins them
    std::string_view suffixes;
    int suffixMost = 1;
    bool bang = false;              // ! before a letter or [ is member access
    std::string_view prefixes;      // sigils glued before a name, kept with it
    bool doubleDollar = false;      // $$name
    bool pointers = false;          // *name where an operand may stand, or after a keyword
    bool typeLetters = false;       // name.t: the type letter is no word
    bool underscores = false;       // __ is a name
    bool lineNumbers = true;
    bool data = true;               // DATA items are text to the statement's end
    bool header = false;            // VERSION ... Begin ... End header, Attribute lines
    bool crunch = false;            // keywords read at a name's start (BBC BASIC)
    bool fileNumbers = false;       // PRINT#1: a keyword before # takes no suffix (GW-BASIC)
};

const Manual& ManualOf(Dialect dialect);

// The places (offset, size) of the words of `text`.
std::vector<std::pair<std::size_t, std::size_t>> Words(Dialect dialect, std::string_view text);

}  // namespace plain
