#pragma once
// The whole text of an edit box as engine text, each way with one conversion and no
// copy beyond what the window system itself needs.
#include <string>
#include <string_view>

#include <windows.h>

#include "engine/EngineContext.h"

std::string GetBoxText(HWND box);
void SetBoxText(HWND box, std::string_view text);

// The word list of `code` as the whole text of `box`: the engine's pieces are converted
// as they come, so the joined list never exists as bytes.
void SetBoxWords(HWND box, std::string_view code, int allowNumbers,
                 const EngineContext& context);
