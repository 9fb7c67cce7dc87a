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

// Whether `word` is `upper` (written in capitals) in any letter case of A-Z.
constexpr bool IsAsciiWord(std::string_view word, std::string_view upper) {
    if (word.size() != upper.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (AsciiLower(word[k]) != AsciiLower(upper[k])) return false;
    return true;
}

// Whether `word` is one of the blank-separated words of `list`, as IsAsciiWord.
constexpr bool IsOneOfAsciiWords(std::string_view word, std::string_view list) {
    while (!list.empty()) {
        const std::size_t blank = list.find(' ') < list.size() ? list.find(' ') : list.size();
        if (IsAsciiWord(word, list.substr(0, blank))) return true;
        list.remove_prefix(blank < list.size() ? blank + 1 : list.size());
    }
    return false;
}
