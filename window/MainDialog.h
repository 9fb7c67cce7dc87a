#pragma once
// The main window's callback.
#include <cstdint>

#include <windows.h>

std::int32_t MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
