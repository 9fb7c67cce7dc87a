#include "engine/CaseMap.h"

namespace {

CaseMap MakeWindows1252() {
    CaseMap map;
    for (int b = 0; b < 256; ++b) {
        map.upper[b] = static_cast<unsigned char>(b);
        map.lower[b] = static_cast<unsigned char>(b);
    }
    auto pair = [&map](int upper, int lower) {
        map.upper[lower] = static_cast<unsigned char>(upper);
        map.lower[upper] = static_cast<unsigned char>(lower);
    };
    for (int b = 'A'; b <= 'Z'; ++b) pair(b, b + 32);
    // À–Þ and à–þ, except × (215) and ÷ (247), which are not letters.
    for (int b = 0xC0; b <= 0xDE; ++b) {
        if (b != 0xD7) pair(b, b + 32);
    }
    pair(0x8A, 0x9A);  // Š š
    pair(0x8C, 0x9C);  // Œ œ
    pair(0x8E, 0x9E);  // Ž ž
    pair(0x9F, 0xFF);  // Ÿ ÿ
    // ß (223) and µ (181) have no single-byte partner and stay as they are.
    return map;
}

}  // namespace

const CaseMap& Windows1252CaseMap() {
    static const CaseMap map = MakeWindows1252();
    return map;
}

bool FoldsAsciiLetters(const CaseMap& map) {
    for (int k = 0; k < 26; ++k) {
        if (map.lower['A' + k] != map.lower['a' + k]) return false;
    }
    return true;
}
