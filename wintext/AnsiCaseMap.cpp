#include "wintext/AnsiCaseMap.h"

#include <windows.h>

CaseMap BuildAnsiCaseMap() {
    CaseMap map;
    for (int b = 0; b < 256; ++b) {
        map.upper[b] = static_cast<unsigned char>(b);
        map.lower[b] = static_cast<unsigned char>(b);
    }
    // The byte 0 would end nothing here: the calls take explicit lengths.
    CharUpperBuffA(reinterpret_cast<char*>(map.upper.data()), 256);
    CharLowerBuffA(reinterpret_cast<char*>(map.lower.data()), 256);
    return map;
}

const CaseMap& AnsiCaseMap() {
    static const CaseMap map = BuildAnsiCaseMap();
    return map;
}
