#pragma once
// Letter case of ASCII alone: A-Z as a-z, every other byte as it is. For what is compared
// without regard to case whatever its code page or encoding: names on disk, extensions,
// options' words, and UTF-8 text.
#include <string>
#include <string_view>

constexpr unsigned char AsciiLower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

constexpr char AsciiLower(char c) { return static_cast<char>(AsciiLower(static_cast<unsigned char>(c))); }

inline std::string AsciiLowered(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = AsciiLower(c);
    return lower;
}
