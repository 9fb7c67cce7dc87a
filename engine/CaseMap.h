#pragma once
// The ANSI code page's case mappings: the engine's one need of the platform.
#include <array>

struct CaseMap {
    std::array<unsigned char, 256> upper;
    std::array<unsigned char, 256> lower;
};

// Windows-1252, as the system's CharUpperBuffA/CharLowerBuffA map it.
const CaseMap& Windows1252CaseMap();
