#pragma once
// Both boxes run EditSubclassProc in front of the edit control's own procedure, so that a
// right-click or the menu key opens the program's context menu instead of the control's.
#include <windows.h>

LRESULT CALLBACK EditSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Installs EditSubclassProc on the code box, then the word box; the displaced procedure
// goes to AppState.OriginalEditProc.
void SubclassBoxes();

// Gives both boxes AppState.OriginalEditProc back, the code box first.
void RestoreBoxes();
