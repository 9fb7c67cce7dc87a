#pragma once
// The BASIC dialects' own words, which the typo finder never takes for misspellings.
#include <string_view>

// Whether `word` is a keyword, built-in function or predefined name of QBasic, QB64,
// FreeBASIC or VB6/VBA, in any letter case, with or without a type suffix or QB64's
// leading underscores (_MouseX and MouseX alike).
bool IsKeyword(std::string_view word);
