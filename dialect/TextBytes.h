#pragma once
// Small tests and steps over the bytes of code that the dialects' scanner shares. Not
// part of the library's interface.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace text_bytes {

constexpr bool IsAsciiLetter(unsigned char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
constexpr bool IsDigit(unsigned char c) { return static_cast<unsigned char>(c - '0') < 10; }
inline bool IsHexDigit(unsigned char c) { return IsDigit(c) || static_cast<unsigned char>((c | 0x20) - 'a') < 6; }
inline bool IsOctalDigit(unsigned char c) { return c >= '0' && c <= '7'; }
inline bool IsBinaryDigit(unsigned char c) { return c == '0' || c == '1'; }
inline unsigned char Upper(unsigned char c) { return IsAsciiLetter(c) ? c & 0xDF : c; }

// Whether the n bytes at p are `upper` in any letter case.
inline bool EqualsUpper(const unsigned char* p, std::size_t n, std::string_view upper) {
    if (n != upper.size()) return false;
    for (std::size_t k = 0; k < n; ++k)
        if (Upper(p[k]) != static_cast<unsigned char>(upper[k])) return false;
    return true;
}

inline bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; }

inline const unsigned char* SkipBlanks(const unsigned char* p, const unsigned char* e) {
    while (p < e && IsBlank(*p)) ++p;
    return p;
}

// The bytes of a run of ASCII letters from p.
inline std::size_t LetterRun(const unsigned char* p, const unsigned char* e) {
    const unsigned char* q = p;
    while (q < e && IsAsciiLetter(*q)) ++q;
    return static_cast<std::size_t>(q - p);
}

// The line feed that ends p's line, or `end`.
inline const unsigned char* LineEnd(const unsigned char* p, const unsigned char* end) {
    const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    return lf ? static_cast<const unsigned char*>(lf) : end;
}

inline bool Starts(const unsigned char* p, const unsigned char* e, std::string_view mark) {
    return !mark.empty() && static_cast<std::size_t>(e - p) >= mark.size() &&
           std::memcmp(p, mark.data(), mark.size()) == 0;
}

// Whether [p, e) holds underscores alone (or nothing).
inline bool Underscores(const unsigned char* p, const unsigned char* e) {
    for (; p < e; ++p)
        if (*p != '_') return false;
    return true;
}

inline bool Digits(const unsigned char* w, std::size_t size) {
    for (std::size_t k = 0; k < size; ++k)
        if (!IsDigit(w[k])) return false;
    return true;
}

// The bits below bit k of a 64-bit mask.
inline std::uint64_t Below(unsigned k) { return k >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << k) - 1; }

}  // namespace text_bytes
