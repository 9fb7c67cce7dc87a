#include "cli/CodePage.h"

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
