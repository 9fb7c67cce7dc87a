#pragma once
// The ANSI code page's case mappings: the engine's one need of the platform.
#include <array>

struct CaseMap {
    std::array<unsigned char, 256> upper;
    std::array<unsigned char, 256> lower;
};

// Windows-1252, as the system's CharUpperBuffA/CharLowerBuffA map it.
const CaseMap& Windows1252CaseMap();

// Whether `lower` folds A-Z and a-z together: lower['A' + k] == lower['a' + k] for every
// k below 26, as every code page's mapping does. Unique's shortcut for short entries
// relies on it (equal sort keys, which fold only a-z, then mean equal entries); a map
// without it has its entries compared byte by byte instead.
bool FoldsAsciiLetters(const CaseMap& map);
