#include "typos/FindingText.h"

const char* KindId(FindingKind kind) { return kind == FindingKind::UsedOnce ? "used-once" : "case-variant"; }

std::string Message(const Finding& f, const std::string& suggestion) {
    const std::string uses = std::to_string(f.uses) + (f.uses == 1 ? " use" : " uses");
    if (f.kind == FindingKind::UsedOnce)
        return "used once; did you mean '" + suggestion + "' (" + uses + ")?";
    return "case differs from the usual '" + suggestion + "' (" + uses + ")";
}
