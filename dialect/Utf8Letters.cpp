#include "dialect/Utf8Letters.h"

#include "helpers/Utf8.h"

namespace {

// Blocks of symbols and punctuation, never part of a name. Everything else past ASCII
// counts as a letter: scripts are too many to list, and a name never holds the rest.
struct Range {
    std::uint32_t from, to;
};
constexpr Range kNotLetters[] = {
    {0x80, 0xA9},     {0xAB, 0xB4},     {0xB6, 0xB9},     {0xBB, 0xBF},     {0xD7, 0xD7},
    {0xF7, 0xF7},     {0x37E, 0x37E},   {0x387, 0x387},   {0x55A, 0x55F},   {0x589, 0x58A},
    {0x60C, 0x60D},   {0x61B, 0x61F},   {0x66A, 0x66D},   {0x6D4, 0x6D4},   {0x964, 0x965},
    {0xE3F, 0xE3F},   {0x2000, 0x2BFF}, {0x2E00, 0x2E7F}, {0x3000, 0x303F}, {0xD800, 0xF8FF},
    {0xFD3E, 0xFD3F}, {0xFE10, 0xFE1F}, {0xFE30, 0xFE6F}, {0xFEFF, 0xFEFF}, {0xFF00, 0xFF0F},
    {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65}, {0xFFE0, 0xFFFF}, {0x1F000, 0x1FFFF},
    {0xE0000, 0x10FFFF},
};

}  // namespace

std::size_t Utf8LetterLength(const unsigned char* p, const unsigned char* e) {
    const Utf8Char c = Utf8CharAt(p, e);
    if (!c.valid || c.length < 2) return 0;
    for (const Range& r : kNotLetters) {
        if (c.codePoint < r.from) break;
        if (c.codePoint <= r.to) return 0;
    }
    return c.length;
}
