#pragma once
// Letters beyond ASCII in UTF-8 text, for names in the dialects that read it.
#include <cstddef>

// The length of the UTF-8 sequence at p (before e) when it is a letter (or a mark that
// goes with one), 0 otherwise: punctuation, symbols, box drawing, spaces and ill-formed
// bytes separate.
std::size_t Utf8LetterLength(const unsigned char* p, const unsigned char* e);
