#include "sources/CodePage.h"

#include "helpers/AsciiCase.h"

#ifdef _WIN32
#include "wintext/AnsiCaseMap.h"
#endif

const CaseMap& CodePageCaseMap() {
#ifdef _WIN32
    return AnsiCaseMap();
#else
    return Windows1252CaseMap();
#endif
}

const CaseMap& Utf8CaseMap() {
    static const CaseMap map = [] {
        CaseMap m{};
        for (int b = 0; b < 256; ++b) {
            m.upper[b] = m.lower[b] = static_cast<unsigned char>(b);
            m.lower[b] = AsciiLower(static_cast<unsigned char>(b));
            if (b >= 'a' && b <= 'z') m.upper[b] = static_cast<unsigned char>(b - 'a' + 'A');
        }
        return m;
    }();
    return map;
}
