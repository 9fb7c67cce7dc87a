#pragma once
// A finding as words, the same in every report and in the editor.
#include <string>

#include "typos/Typos.h"

// The kind's id in JSON, SARIF and diagnostics: used-once, case-variant.
const char* KindId(FindingKind kind);
// The message after the word, with the suggestion as given (its bytes, or UTF-8).
std::string Message(const Finding& f, const std::string& suggestion);
