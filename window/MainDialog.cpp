#include "window/MainDialog.h"

#include <windows.h>

// For now every message is left to the default dialog handling: the window shows its
// toolbar and the sample code, and the close box ends the program. WM_INITDIALOG, where
// the settings are read and the window is placed before it is first shown, is the place
// for the window's own initialisation.
std::int32_t MainDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}
