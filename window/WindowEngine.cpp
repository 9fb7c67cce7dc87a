#include "window/WindowEngine.h"

#include "engine/Parallel.h"
#include "wintext/AnsiCaseMap.h"

const EngineContext& WindowEngine() {
    static const EngineContext context{AnsiCaseMap(), AvailableCores()};
    return context;
}
