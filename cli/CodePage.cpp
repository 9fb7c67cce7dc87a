#include "cli/CodePage.h"

#ifdef _WIN32
#include "window/AnsiCaseMap.h"
#endif

const CaseMap& CodePageCaseMap() {
#ifdef _WIN32
    static const CaseMap map = BuildAnsiCaseMap();
    return map;
#else
    return Windows1252CaseMap();
#endif
}
