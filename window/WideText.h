#pragma once
// Crossing between the program's ANSI byte strings and the window system's wide text.
// Lengths are always explicit, so embedded NUL bytes and unterminated views are safe.
#include <string>
#include <string_view>

// Bytes in the system ANSI code page to UTF-16, precomposed.
std::wstring AnsiToWide(std::string_view text);
