#pragma once
// Code-page bytes as UTF-8, for the JSON and SARIF reports.
#include <string>
#include <string_view>

#include "helpers/Utf8.h"  // the checks of well-formed UTF-8 that go with these

// On Windows through the user's ANSI code page; elsewhere the bytes are read as
// Windows-1252, as the engine reads them (the dialects' table of it).
std::string CodePageToUtf8(std::string_view bytes);

// A word of a text as UTF-8: as it is when the text was read as UTF-8, else converted as
// above.
std::string Utf8Word(bool utf8, std::string_view bytes);

// A file name as UTF-8 that tells it from every other name. On Windows the name is in
// the ANSI code page and converted as above. Elsewhere a name is bytes: its UTF-8
// characters stay as they are, and each byte that is no part of one is written as
// U+FFFD and the byte's two upper-case hex digits (0xE9 as "\uFFFDE9"), a U+FFFD of
// the name itself as two of them; so two names never meet, and each can be read back.
std::string FileNameToUtf8(std::string_view name);
